#pragma once
// Stroke fonts and lettering.
#include "session/program.h"

void enter_text(Program& p);    // Alt-F3
void replace_text(Program& p);  // Alt-F4
void replay_text(Program& p);   // the player, for each "X" record
// The current text and font for the variable cursor's N key: its number of characters and
// the font's cell size in font units. False when no text has been placed yet.
bool current_text_size(Program& p, float& characters, float& cell_width, float& cell_height);
