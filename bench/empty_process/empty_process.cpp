// The floor of a process: a C++ program that does nothing, built and linked as the compiler
// does by default.
int main() {}
