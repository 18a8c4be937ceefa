/*
 * Computes where the picture lies in a window, which image pixel is under a window point, and how
 * large a window to open. It is plain arithmetic without state; video_point expects the layout
 * that the picture was drawn with.
 */
#include "host/video_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace {
constexpr int display_width = 640, display_height = 480;  // 4:3
constexpr int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

// The largest 4:3 rectangle in the window, centred.
VideoLayout fitted(int window_width, int window_height) {
    VideoLayout l;
    // Cross-multiplying compares the shapes without rounding: 1920x1080 is wider than 4:3, so the
    // height decides and the picture is 1440x1080.
    if (static_cast<long long>(window_width) * 3 <= static_cast<long long>(window_height) * 4) {
        l.width = window_width;
        l.height = std::max(1, window_width * 3 / 4);
    } else {
        l.height = window_height;
        l.width = std::max(1, window_height * 4 / 3);
    }
    return l;
}
}  // namespace

VideoLayout video_layout(int window_width, int window_height, Scaling scaling) {
    if (window_width <= 0 || window_height <= 0) return {};
    VideoLayout l = fitted(window_width, window_height);
    const int multiple = std::min(window_width / display_width, window_height / display_height);
    // Below 640x480 no whole multiple fits, so sharp keeps the fitted size. At 1920x1080 the
    // multiple is 2: 1280x960 at (320, 60).
    if (scaling == Scaling::sharp && multiple >= 1) {
        l.width = display_width * multiple;
        l.height = display_height * multiple;
    }
    l.x = (window_width - l.width) / 2;
    l.y = (window_height - l.height) / 2;
    if (scaling == Scaling::smooth) {
        // Rounding up makes the filtered step shrink or keep the size, never enlarge: 1440 / 640
        // gives 3.
        l.prescale_x = std::max(1, ceil_div(l.width, video_width));
        l.prescale_y = std::max(1, ceil_div(l.height, video_height));
    }
    return l;
}

std::optional<PointerPoint> video_point(const VideoLayout& layout, double x, double y) {
    if (layout.width <= 0 || layout.height <= 0) return std::nullopt;
    const double across = (x - layout.x) / layout.width, down = (y - layout.y) / layout.height;
    if (across < 0 || across >= 1 || down < 0 || down >= 1) return std::nullopt;
    // The min guards against a product that rounds up to the full width or height.
    return PointerPoint{
        std::min(video_width - 1, static_cast<int>(std::floor(across * video_width))),
        std::min(video_height - 1, static_cast<int>(std::floor(down * video_height)))};
}

WindowSize window_size_for_scale(int scale, WindowSize usable, WindowSize decorations) {
    if (scale <= 0) {
        scale = std::min((usable.width - decorations.width) / display_width,
                         (usable.height - decorations.height) / display_height);
        // A desktop too small for 640x480 gives 0 or less here.
        scale = std::max(1, scale);
    }
    return {display_width * scale, display_height * scale};
}
