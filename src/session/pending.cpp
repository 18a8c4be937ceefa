// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "session/session_commands.h"

void start_up(Program&) {}
void main_loop_pass(Program&) {}
[[noreturn]] void main_loop(Program&) { throw RunEnded{}; }
Command command_for_key(int) { return nullptr; }
