// Command-line options of the host (owner: hosts).
