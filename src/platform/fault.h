#pragma once
// A fault raised by a service: its code (5 illegal call, 53 file not found, ...) and the
// location number of the step that failed. Handlers are try blocks around risky steps.
#include <string>

struct Fault {
    int code = 0;
    int where = 0;
};

// The message the program prints when a fault ends it ("Illegal function call", ...).
std::string fault_message(int code);

// Thrown by the hosts when the run is over: the headless key script is exhausted, or the
// window was closed before the program's own exit question exists. Never a Fault.
struct RunEnded {};

// Thrown by end_program: the program returns to the operating system.
struct ProgramEnded {};
