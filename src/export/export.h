#pragma once
// The command that sends the drawing out of the program.
#include "session/program.h"

// Shift-F6: the list replayed as an export replays it, written as HP-GL to a file on the
// default drive named in a file window; records nothing.
void plot_drawing(Program& p);
