#pragma once
// The display mode and its colours. Owner: screen/ (set_display_mode switches the mode;
// set_drawing_colour, set_background, set_palette).
struct DisplayMode {
    int mode = 1;  // the adapter's screen mode: 1: 320x200 in four colours, 2: 640x200 in two
    int x_max = 319;
    // Numbers as a vector file's header holds them, which a save writes back as they were read.
    float background = 8;
    float palette = 0;
    int colour = 3;  // the drawing colour, 0..3
};
