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
    // The aspect is a single-precision value, as the callers compute it; halves of the
    // product go to the even neighbour.
    a = std::fabs(static_cast<double>(static_cast<float>(a)));
    const int r = std::min(radius, largest_radius);
    const auto scaled = [](double v) {
        return static_cast<int>(std::min(std::nearbyint(v), double{largest_radius}));
    };
    const std::int64_t rx = a < 1 ? r : scaled(r / a);
    const std::int64_t ry = a < 1 ? scaled(r * a) : r;

    const int width = mode_ == 2 ? 640 : 320;
    // Tall ellipses are walked as wide ones with the axes swapped.
    const bool tall = rx < ry;
    const auto put4 = [&](std::int64_t along, std::int64_t across) {
        const std::int64_t dx = tall ? across : along, dy = tall ? along : across;
        for (const std::int64_t px : {cx + dx, cx - dx})
            for (const std::int64_t py : {cy + dy, cy - dy})
                if (px >= 0 && px < width && py >= 0 && py < 200)
                    set_pixel(static_cast<int>(px), static_cast<int>(py), value);
    };
    last_x_ = clamp_x(cx);
    last_y_ = clamp_y(cy);
    const std::int64_t wide = tall ? ry : rx, narrow = tall ? rx : ry;
    if (narrow == 0) {
        for (std::int64_t d = 0; d <= wide - (tall ? 1 : 0); ++d) put4(d, 0);
        return;
    }
    if (wide == narrow) {
        // A true circle: one octant walked and mirrored eight ways. The diagonal step adds
        // one more than the textbook midpoint rule, which matches the reference's pixels.
        std::int64_t x = 0, y = wide, error = 1 - y;
        while (x <= y) {
            put4(x, y);
            put4(y, x);
            if (error < 0) {
                error += 2 * x + 3;
            } else {
                error += 2 * (x - y) + 6;
                --y;
            }
            ++x;
        }
        return;
    }
    // Midpoint walk over the quadrant, error terms scaled by 4 to stay in integers; the
    // constant terms are the ones that reproduce the reference's pixels.
    const std::int64_t a2 = wide * wide, b2 = narrow * narrow;
    std::int64_t x = 0, y = narrow;
    std::int64_t error = 4 * b2 - 4 * a2 * narrow + 2 * a2;
    while (b2 * x <= a2 * y) {
        put4(x, y);
        if (error > 0) {
            --y;
            error -= 8 * a2 * y;
        }
        ++x;
        error += 8 * b2 * x + 4 * b2;
    }
    error = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2 + b2;
    while (y >= 0) {
        put4(x, y);
        if (error < 0) {
            ++x;
            error += 8 * b2 * x;
        }
        --y;
        error += 4 * a2 - 8 * a2 * y;
    }
    // A very flat ellipse leaves the walk short of its ends: run on along the axis, to the
    // end when wide, one short of the tip when tall, as the reference does.
    while (x < wide - (tall ? 1 : 0)) put4(++x, 0);
}
