// The window host (owner: hosts).
