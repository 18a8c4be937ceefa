#pragma once
// Where the 640x400 video image goes in a window of a given size in pixels. Both scalings keep the
// picture 4:3 (CGA pixels are 1.2 times taller than wide) and centred, with black bars around.
// Smooth fills the window: an integer prescale first, with nearest-neighbour pixels, then a
// filtered step, so the picture neither blurs much nor shimmers. Sharp shows the largest whole
// multiple of 640x480 that fits, every image pixel copied by nearest neighbour: hard edges,
// only the palette's colours.
#include <optional>

#include "platform/host.h"

enum class Scaling { smooth, sharp };

struct VideoLayout {
    int x = 0, y = 0, width = 0, height = 0;  // the picture in the window
    int prescale_x = 1, prescale_y = 1;       // smooth: integer factors applied to 640x400 first
    bool operator==(const VideoLayout&) const = default;
};

VideoLayout video_layout(int window_width, int window_height, Scaling scaling = Scaling::smooth);

// The point of the 640x400 video image under a point of the window (in the layout's pixels,
// fractions kept): the image pixel whose area holds it; none over the bars around the picture.
std::optional<PointerPoint> video_point(const VideoLayout& layout, double x, double y);

struct WindowSize {
    int width = 0, height = 0;
};

// The window's inside for a scale (1: 640x480). Scale 0 picks the largest whole multiple whose
// window, with the desktop's decorations around it, fits the usable area; never below 1.
WindowSize window_size_for_scale(int scale, WindowSize usable, WindowSize decorations = {});
