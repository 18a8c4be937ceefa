/*
 * Works out the picture rectangle and the window size by integer arithmetic alone, keeping no
 * state between calls.
 */
#include "host/frame_layout.h"

#include <algorithm>

#include "platform/render.h"

namespace {
constexpr int display_width = 640, display_height = 480;  // 4:3
constexpr int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

FrameLayout frame_layout(int window_width, int window_height) {
    FrameLayout l;
    if (window_width <= 0 || window_height <= 0) return l;
    // Cross-multiplied to compare the ratios exactly, in 64 bits so large sizes cannot overflow. A
    // 1000x600 window gives 3000 against 2400, so the height leads: 800x600 at x 100.
    if (static_cast<long long>(window_width) * 3 <= static_cast<long long>(window_height) * 4) {
        l.width = window_width;
        l.height = std::max(1, window_width * 3 / 4);
    } else {
        l.height = window_height;
        l.width = std::max(1, window_height * 4 / 3);
    }
    l.x = (window_width - l.width) / 2;
    l.y = (window_height - l.height) / 2;
    // Rounded up, so the filtered step never enlarges: 800 over 640 gives 2.
    l.prescale_x = std::max(1, ceil_div(l.width, frame_width));
    l.prescale_y = std::max(1, ceil_div(l.height, frame_height));
    return l;
}

void window_size_for_scale(int scale, int desktop_width, int desktop_height, int& width,
                           int& height) {
    if (scale <= 0) {
        // A 1920x1080 desktop allows 1728x972, so 2 both ways.
        scale = std::min(desktop_width * 9 / 10 / display_width,
                         desktop_height * 9 / 10 / display_height);
        scale = std::max(1, scale);
    }
    width = display_width * scale;
    height = display_height * scale;
}
