#pragma once
// Start-up, the main loop and its key table.
#include "recovery/recovery.h"
#include "session/program.h"

// Runs the whole start-up and then the main loop; returns only by exception (RunEnded,
// ProgramEnded) or on a fatal fault already reported. With a recovery copy, one left behind is
// offered after the notice and the copy is kept up to date after every pass. A file to open
// ("A:ONE.PIC" or "A:ONE.BSC") is loaded after the notice as its load key would load it,
// unless a recovered drawing was brought back, which it would replace.
void start_up(Program& p, RecoveryCopy* recovery = nullptr, const std::string& open = "");
// One pass of the main loop: reads a key (polling), classifies and dispatches it.
void main_loop_pass(Program& p);
[[noreturn]] void main_loop(Program& p, RecoveryCopy* recovery = nullptr);

using Command = void (*)(Program&);
using KeyCommand = void (*)(Program&, int key);  // a command several keys share
struct KeyBinding {
    int code;
    Command command = nullptr;         // a command of this key alone
    KeyCommand shared = nullptr;       // or one told which of its keys ran it
};
// The row of an extended code 59..68 or 84..113 (both commands nullptr: unassigned); nullptr
// for any other code.
const KeyBinding* key_binding(int code);
// Runs the command bound to an extended code; false when none is.
bool run_key_command(Program& p, int code);
