// Points, lines and rectangles. End points off the screen are clamped, never clipped.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/display_services.h"

namespace {

// Pixels left..right of row y: the bytes the row covers whole are set at once, the pixels of
// the bytes it covers in part one by one.
void fill_row(DisplayMemory& memory, bool one_bit, int left, int right, int y, int value) {
    const int per_byte = one_bit ? 8 : 4;
    const int whole_from = (left + per_byte - 1) / per_byte * per_byte;
    const int whole_to = (right + 1) / per_byte * per_byte;  // one past the last whole byte
    if (whole_from >= whole_to) {
        for (int x = left; x <= right; ++x) put_pixel(memory, one_bit, x, y, value);
        return;
    }
    for (int x = left; x < whole_from; ++x) put_pixel(memory, one_bit, x, y, value);
    const std::uint8_t pattern = one_bit ? ((value & 1) ? 0xFF : 0x00)
                                         : static_cast<std::uint8_t>((value & 3) * 0x55);
    std::uint8_t* row = memory.data() + scan_line_offsets[static_cast<std::size_t>(y)];
    std::fill(row + whole_from / per_byte, row + whole_to / per_byte, pattern);
    for (int x = whole_to; x <= right; ++x) put_pixel(memory, one_bit, x, y, value);
}

}  // namespace

void DisplayServices::draw_line(int x1, int y1, int x2, int y2, int colour) {
    require_graphics();
    const int value = pick_colour(colour);
    const int end_x = clamp_x(x2), end_y = clamp_y(y2);
    // Always walked downwards, so a line and its reverse cover the same pixels.
    int x = clamp_x(x1), y = clamp_y(y1), to_x = end_x, to_y = end_y;
    if (to_y < y) {
        std::swap(x, to_x);
        std::swap(y, to_y);
    }
    begin_watch(y, to_y);
    const DrawnPrimitive drawn{PrimitiveKind::line, clamp_x(x1), clamp_y(y1), end_x, end_y, value};
    const int dx = std::abs(to_x - x), dy = to_y - y;
    const int step_x = to_x < x ? -1 : 1;
    // Walk the longer axis; the error term, starting at half its length, decides when the
    // shorter one moves.
    const bool steep = dy > dx;
    const int major = steep ? dy : dx, minor = steep ? dx : dy;
    int error = major / 2;
    const bool one_bit = mode_ == 2;
    for (int i = 0; i <= major; ++i) {
        put_pixel(adapter_.memory, one_bit, x, y, value);
        error -= minor;
        const bool side_step = error < 0;
        if (side_step) error += major;
        if (steep || side_step) ++y;
        if (!steep || side_step) x += step_x;
    }
    end_watch(drawn);
    last_x_ = end_x;
    last_y_ = end_y;
}

void DisplayServices::draw_line_to(int x2, int y2, int colour) {
    draw_line(last_x_, last_y_, x2, y2, colour);
}

void DisplayServices::draw_box(int x1, int y1, int x2, int y2, int colour) {
    require_graphics();
    const int value = pick_colour(colour);
    const int left = clamp_x(std::min(x1, x2)), right = clamp_x(std::max(x1, x2));
    const int top = clamp_y(std::min(y1, y2)), bottom = clamp_y(std::max(y1, y2));
    begin_watch(top, bottom);
    for (int x = left; x <= right; ++x) {
        set_pixel(x, top, value);
        set_pixel(x, bottom, value);
    }
    for (int y = top; y <= bottom; ++y) {
        set_pixel(left, y, value);
        set_pixel(right, y, value);
    }
    end_watch({PrimitiveKind::box, left, top, right, bottom, value});
    last_x_ = clamp_x(x2);
    last_y_ = clamp_y(y2);
}

void DisplayServices::fill_box(int x1, int y1, int x2, int y2, int colour) {
    require_graphics();
    const int value = pick_colour(colour);
    const int left = clamp_x(std::min(x1, x2)), right = clamp_x(std::max(x1, x2));
    const int top = clamp_y(std::min(y1, y2)), bottom = clamp_y(std::max(y1, y2));
    begin_watch(top, bottom);
    const bool one_bit = mode_ == 2;
    for (int y = top; y <= bottom; ++y) fill_row(adapter_.memory, one_bit, left, right, y, value);
    end_watch({PrimitiveKind::filled_box, left, top, right, bottom, value});
    last_x_ = clamp_x(x2);
    last_y_ = clamp_y(y2);
}

void DisplayServices::plot(int x, int y, int colour) {
    require_graphics();
    const int value = pick_colour(colour);
    if (x == clamp_x(x) && y == clamp_y(y)) {
        begin_watch(y, y);
        set_pixel(x, y, value);
        end_watch({PrimitiveKind::point, x, y, x, y, value});
    }
    last_x_ = clamp_x(x);
    last_y_ = clamp_y(y);
}

int DisplayServices::read_pixel(int x, int y) const {
    require_graphics();
    if (x != clamp_x(x) || y != clamp_y(y)) return -1;
    const std::uint8_t byte = adapter_.memory[scan_line_offset(y) + (mode_ == 2 ? x >> 3 : x >> 2)];
    if (mode_ == 2) return (byte >> (7 - (x & 7))) & 1;
    return (byte >> (6 - 2 * (x & 3))) & 3;
}
