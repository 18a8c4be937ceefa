// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "deform/deform.h"

void replay_point(Program&) {}
void deform_point(Program&) {}
void clip_line(const Session&, float&, float&, float&, float&) {}
void deform_dialog(Program&) {}
