// Ellipses with axes along the screen edges: one quadrant is worked out and mirrored.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/graphics_services.h"

namespace {

// Radii beyond this cannot touch the screen from any sensible centre and keep every product
// below well inside 64 bits.
constexpr int largest_radius = 16384;

// One quadrant of the ellipse x²/a² + y²/b² = 1 (a, b >= 1). Every pixel is the one of its
// column (or row) whose value of b²x² + a²y² - a²b² is nearest zero; comparing two neighbours
// that way needs only integers.
struct Quadrant {
    std::int64_t a, b;

    // Height of column x: the largest y whose pixel is nearer the curve than the one below.
    bool column_keeps(std::int64_t x, std::int64_t y) const {
        return 2 * b * b * x * x + a * a * (2 * y * y - 2 * y + 1) <= 2 * a * a * b * b;
    }
    bool row_keeps(std::int64_t y, std::int64_t x) const {
        return 2 * a * a * y * y + b * b * (2 * x * x - 2 * x + 1) <= 2 * a * a * b * b;
    }
    // The highest row whose tangent is still steeper than the diagonal: y² (a² + b²) <= b⁴.
    std::int64_t steep_rows() const {
        const std::int64_t sum = a * a + b * b, limit = b * b * b * b;
        auto y = static_cast<std::int64_t>(
            std::sqrt(static_cast<double>(limit) / static_cast<double>(sum)));
        while (y > 0 && y * y * sum > limit) --y;
        while ((y + 1) * (y + 1) * sum <= limit) ++y;
        return y;
    }
};

// The walk itself: every pixel of the ellipse with radii rx, ry (r for a true circle) goes
// to put4 with its mirror images.
template <class Put4>
void walk_ellipse(Put4&& put4, std::int64_t r, std::int64_t rx, std::int64_t ry, bool circle) {
    if (ry == 0) {
        for (std::int64_t d = 0; d <= rx; ++d) put4(d, 0);
        return;
    }
    if (rx == 0) {
        // A vertical line stops one short of both tips, as the reference's does.
        for (std::int64_t d = 0; d < ry; ++d) put4(0, d);
        return;
    }
    if (circle) {
        // A true circle has its own walk: one octant mirrored eight ways. The diagonal step
        // adds one more than the textbook midpoint rule, which matches the reference's pixels.
        std::int64_t x = 0, y = r, error = 1 - y;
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
    // Rows are walked up from the right-hand tip to where the curve turns flatter than the
    // diagonal; columns then run in from the top up to the column left of that last row's
    // pixel, and the rows go on up to the last column's height (to one below the top when a
    // thin ellipse leaves no columns). Where the walks meet a row can hold two pixels, as in
    // the reference.
    const Quadrant q{rx, ry};
    std::int64_t row = 0, across = rx;
    const auto walk_rows_to = [&](std::int64_t last) {
        for (; row <= last; ++row) {
            while (across > 0 && !q.row_keeps(row, across)) --across;
            put4(across, row);
        }
    };
    walk_rows_to(q.steep_rows());
    const std::int64_t columns = across;
    std::int64_t height = ry;
    for (std::int64_t x = 0; x < columns; ++x) {
        while (height > 0 && !q.column_keeps(x, height)) --height;
        put4(x, height);
    }
    walk_rows_to(columns > 0 ? height : ry - 1);
}

}  // namespace

void GraphicsServices::draw_circle(int cx, int cy, int radius, int colour,
                                   std::optional<double> aspect) {
    require_graphics();
    double a = aspect.value_or(machine_.screen_mode == 2 ? 107.0 / 256 : 213.0 / 256);
    if (radius < 0 || std::isnan(a)) throw Fault{fault_illegal_call, 0};
    const int value = pick_colour(colour);
    // The aspect is a single-precision value, as the callers compute it; halves of the
    // product go to the even neighbour.
    const float single = std::fabs(static_cast<float>(a));
    a = single;
    const int r = std::min(radius, largest_radius);
    const auto scaled = [](double v) {
        return static_cast<int>(std::min(std::nearbyint(v), double{largest_radius}));
    };
    const std::int64_t rx = a < 1 ? r : scaled(r / a);
    const std::int64_t ry = a < 1 ? scaled(r * a) : r;

    const int width = machine_.screen_mode == 2 ? 640 : 320;
    const auto put4 = [&](std::int64_t dx, std::int64_t dy) {
        for (const std::int64_t px : {cx + dx, cx - dx})
            for (const std::int64_t py : {cy + dy, cy - dy})
                if (px >= 0 && px < width && py >= 0 && py < 200)
                    set_pixel(static_cast<int>(px), static_cast<int>(py), value);
    };
    machine_.pen.x = clamp_x(cx);
    machine_.pen.y = clamp_y(cy);
    const auto row = [](std::int64_t y) {
        return static_cast<int>(std::clamp<std::int64_t>(y, 0, 199));
    };
    const auto column = [](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, 0, 639));
    };
    begin_watch(PrimitiveKind::ellipse, row(cy - ry - 1), row(cy + ry + 1), column(cx - rx - 1),
                column(cx + rx + 1));
    const DrawnPrimitive drawn{PrimitiveKind::ellipse, cx,   cy, static_cast<int>(rx),
                               static_cast<int>(ry),   value};
    walk_ellipse(put4, r, rx, ry, single == 1.0f);
    end_watch(drawn);
}
