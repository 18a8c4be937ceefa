#pragma once
// A full command list of mixed records, as a long drawing session leaves it, for the replay
// and whole-process benchmarks.
#include "session/program.h"

// Fills elements 0..elements-1 (254 characters each at most; 98 is a full list) with a
// repeating mix of lines with off-screen ends, circles, boxes with a fill inside, deletes, GET
// and PUT; the seed varies the positions. Returns the number of records written.
int fill_mixed_list(Session& s, unsigned seed, int elements = 98);

// The cursor image and the colour marker as start-up captures them: the player's finish
// draws both.
void capture_cursor_images(Program& p);

// The deformation the replay benchmarks use: rotated 30 degrees, scaled 1.5.
void set_replay_deformation(Session& s);
