#pragma once
// The colour that bounds a flood fill, the same for the live fill and its replay.

// A border colour of 4..9 names no pixel value: the border is then drawn and bounded in the
// drawing colour, so the fill still stops at the border it drew.
int fill_border_value(float border_colour, float colour);
