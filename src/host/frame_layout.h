#pragma once
// Where the 640x400 frame goes in a window of a given size in pixels: the largest 4:3 rectangle
// (CGA pixels are 1.2 times taller than wide), centred, and the integer prescale that comes
// first, with nearest-neighbour pixels, so the final filtered step neither blurs nor shimmers.
struct FrameLayout {
    int x = 0, y = 0, width = 0, height = 0;  // the picture in the window
    int prescale_x = 1, prescale_y = 1;       // integer factors applied to 640x400 first
};

FrameLayout frame_layout(int window_width, int window_height);

// The window size in points for a scale (1: 640x480); scale 0 picks the largest that fits the
// given usable desktop area with a margin.
void window_size_for_scale(int scale, int desktop_width, int desktop_height, int& width,
                           int& height);
