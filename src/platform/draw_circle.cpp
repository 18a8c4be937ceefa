// Ellipses with axes along the screen edges, walked a quadrant at a time and mirrored.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display_services.h"

namespace {

// Radii beyond this cannot touch the screen from any sensible centre and would overflow the
// walk's integer error terms.
constexpr int largest_radius = 16384;

}  // namespace

void DisplayServices::draw_circle(int cx, int cy, int radius, int colour,
                                  std::optional<double> aspect) {
    require_graphics();
    double a = aspect.value_or(mode_ == 2 ? 107.0 / 256 : 213.0 / 256);
    if (radius < 0 || std::isnan(a)) throw Fault{5, 0};
    const int value = pick_colour(colour);
    a = std::fabs(a);
    const int r = std::min(radius, largest_radius);
    const auto scaled = [](double v) {
        return static_cast<int>(std::min(std::round(v), double{largest_radius}));
    };
    const std::int64_t rx = a < 1 ? r : scaled(r / a);
    const std::int64_t ry = a < 1 ? scaled(r * a) : r;

    const int width = mode_ == 2 ? 640 : 320;
    const auto put4 = [&](std::int64_t dx, std::int64_t dy) {
        for (const std::int64_t px : {cx + dx, cx - dx})
            for (const std::int64_t py : {cy + dy, cy - dy})
                if (px >= 0 && px < width && py >= 0 && py < 200)
                    set_pixel(static_cast<int>(px), static_cast<int>(py), value);
    };
    last_x_ = clamp_x(cx);
    last_y_ = clamp_y(cy);
    if (rx == 0 || ry == 0) {
        for (std::int64_t d = 0; d <= rx; ++d) put4(d, 0);
        for (std::int64_t d = 0; d <= ry; ++d) put4(0, d);
        return;
    }
    // Midpoint walk, error terms scaled by 4 to stay in integers.
    const std::int64_t rx2 = rx * rx, ry2 = ry * ry;
    std::int64_t x = 0, y = ry;
    std::int64_t error = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (ry2 * x < rx2 * y) {
        put4(x, y);
        if (error >= 0) {
            --y;
            error -= 8 * rx2 * y;
        }
        ++x;
        error += 8 * ry2 * x + 4 * ry2;
    }
    error = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        put4(x, y);
        if (error <= 0) {
            ++x;
            error += 8 * ry2 * x;
        }
        --y;
        error += 4 * rx2 - 8 * rx2 * y;
    }
}
