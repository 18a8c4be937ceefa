// Contours along pixel edges: each edge between a pixel of the set and one outside it is
// a step with the set on its right; the steps are chained into closed paths.
#include "export/pixel_outline.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

enum Direction : std::uint8_t { right = 1, down = 2, left = 4, up = 8 };

constexpr int dx(int d) {
    return d == right ? 1 : d == left ? -1 : 0;
}
constexpr int dy(int d) {
    return d == down ? 1 : d == up ? -1 : 0;
}
constexpr int turn_right(int d) {
    return d == up ? right : d << 1;
}
constexpr int turn_left(int d) {
    return d == right ? up : d >> 1;
}

// The set's pixels and the steps leaving each corner, within the set's bounding box.
struct Grid {
    int left, top, columns, rows;
    std::vector<std::uint8_t>& inside;  // columns x rows
    std::vector<std::uint8_t>& steps;   // (columns + 1) x (rows + 1) corners, Direction bits

    bool holds(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns && y < rows &&
               inside[static_cast<std::size_t>(y * columns + x)];
    }
    std::uint8_t& at(int x, int y) {
        return steps[static_cast<std::size_t>(y * (columns + 1) + x)];
    }
};

// The smallest box that holds the pixels, of which there is at least one (inclusive).
struct PixelBox {
    int left, top, right, bottom;
};

PixelBox bounding_box(std::span<const PixelChange> pixels) {
    PixelBox box{pixels.front().x, pixels.front().y, pixels.front().x, pixels.front().y};
    for (const PixelChange& p : pixels) {
        box.left = std::min<int>(box.left, p.x);
        box.right = std::max<int>(box.right, p.x);
        box.top = std::min<int>(box.top, p.y);
        box.bottom = std::max<int>(box.bottom, p.y);
    }
    return box;
}

Grid make_grid(std::span<const PixelChange> pixels) {
    // The grids' room is kept from one outline to the next: a put has many small ones.
    static thread_local std::vector<std::uint8_t> inside, steps;
    const PixelBox box = bounding_box(pixels);
    const int x0 = box.left, y0 = box.top;
    Grid g{x0, y0, box.right - x0 + 1, box.bottom - y0 + 1, inside, steps};
    g.inside.assign(static_cast<std::size_t>(g.columns * g.rows), 0);
    g.steps.assign(static_cast<std::size_t>((g.columns + 1) * (g.rows + 1)), 0);
    for (const PixelChange& p : pixels)
        g.inside[static_cast<std::size_t>((p.y - y0) * g.columns + (p.x - x0))] = 1;
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.columns; ++x) {
            if (!g.holds(x, y)) continue;
            if (!g.holds(x, y - 1)) g.at(x, y) |= right;
            if (!g.holds(x + 1, y)) g.at(x + 1, y) |= down;
            if (!g.holds(x, y + 1)) g.at(x + 1, y + 1) |= left;
            if (!g.holds(x - 1, y)) g.at(x, y + 1) |= up;
        }
    }
    return g;
}

void append_run(std::string& path, int direction, int length) {
    if (length == 0) return;
    const int signed_length = direction == left || direction == up ? -length : length;
    path += (direction == right || direction == left) ? 'h' : 'v';
    append_number(path, signed_length);
}

}  // namespace

void append_number(std::string& out, int value) {
    char digits[12];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void append_pixel_outline(std::string& path, std::span<const PixelChange> pixels) {
    if (pixels.empty()) return;
    Grid g = make_grid(pixels);
    for (int y = 0; y <= g.rows; ++y) {
        for (int x = 0; x <= g.columns; ++x) {
            if (!(g.at(x, y) & right)) continue;
            // A contour starts on a top edge and ends where it began.
            path += 'M';
            append_number(path, g.left + x);
            path += ' ';
            append_number(path, g.top + y);
            int cx = x, cy = y, direction = right, run = 0;
            while (true) {
                g.at(cx, cy) = static_cast<std::uint8_t>(g.at(cx, cy) & ~direction);
                cx += dx(direction);
                cy += dy(direction);
                ++run;
                const std::uint8_t out = g.at(cx, cy);
                if (out == 0) break;  // back at the start
                // Where two contours touch at a corner, turning keeps each one apart.
                int next = turn_right(direction);
                if (!(out & next)) next = direction;
                if (!(out & next)) next = turn_left(direction);
                if (next != direction) {
                    append_run(path, direction, run);
                    run = 0;
                    direction = next;
                }
            }
            append_run(path, direction, run);
            path += 'z';
        }
    }
}
