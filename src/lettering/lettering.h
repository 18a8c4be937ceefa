#pragma once
// The text commands: text typed into the variable cursor's frame, drawn and recorded.
#include "session/program.h"

void enter_text(Program& p);    // Alt-F3
void replace_text(Program& p);  // Alt-F4
// The variable cursor, the fit of the cells to the frame, the record and the drawing.
void place_text(Program& p, int n);
