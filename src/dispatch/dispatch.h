#pragma once
// Start-up and the main loop, which runs the commands of the key table (commands/).
#include "commands/commands.h"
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
