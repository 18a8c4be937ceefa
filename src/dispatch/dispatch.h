#pragma once
// Start-up, the main loop and its key table.
#include "session/program.h"

// Runs the whole start-up and then the main loop; returns only by exception (RunEnded,
// ProgramEnded) or on a fatal fault already reported.
void start_up(Program& p);
// One pass of the main loop: reads a key (polling), classifies and dispatches it.
void main_loop_pass(Program& p);
[[noreturn]] void main_loop(Program& p);

using Command = void (*)(Program&);
struct KeyBinding {
    int code;
    Command command;  // nullptr: unassigned
};
// The command bound to an extended code 59..68 or 84..113; nullptr when unassigned.
Command command_for_key(int code);
