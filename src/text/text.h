#pragma once
// Stroke fonts and lettering.
#include "session/program.h"

void enter_text(Program& p);    // Alt-F3
void replace_text(Program& p);  // Alt-F4
void replay_text(Program& p);   // the player, for each "X" record
