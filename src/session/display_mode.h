#pragma once
// The display mode and its colours. Owner: screen/ (set_display_mode switches the mode;
// set_drawing_colour, set_background, set_palette).
struct DisplayMode {
    float mode = 1;  // 1: 320x200 in four colours, 2: 640x200 in two
    float x_max = 319;
    float background = 8;
    float palette = 0;
    float colour = 3;
};
