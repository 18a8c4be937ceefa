// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "text/text.h"

void enter_text(Program&) {}
void replace_text(Program&) {}
void replay_text(Program&) {}
bool current_text_size(Program&, float&, float&, float&) { return false; }
