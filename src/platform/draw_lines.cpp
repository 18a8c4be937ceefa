// Points, lines and rectangles. End points off the screen are clamped, never clipped.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics_services.h"

namespace {

// Every pixel of a byte holding the value.
std::uint8_t value_pattern(bool one_bit, int value) {
    return one_bit ? ((value & 1) ? 0xFF : 0x00) : static_cast<std::uint8_t>((value & 3) * 0x55);
}

// Pixels left..right of one row: the bytes it covers in part through a mask, those between
// set whole.
template <bool one_bit>
void set_span(std::uint8_t* row, int left, int right, std::uint8_t pattern) {
    constexpr int shift = one_bit ? 3 : 2, bits = one_bit ? 1 : 2;
    constexpr int last_in_byte = (1 << shift) - 1;
    const int first = left >> shift, last = right >> shift;
    const unsigned head = 0xFFu >> (bits * (left & last_in_byte));
    const unsigned tail = (0xFFu << (bits * (last_in_byte - (right & last_in_byte)))) & 0xFFu;
    auto blend = [&](int at, unsigned mask) {
        row[at] = static_cast<std::uint8_t>(row[at] ^ ((row[at] ^ pattern) & mask));
    };
    if (first == last) {
        blend(first, head & tail);
        return;
    }
    blend(first, head);
    std::fill(row + first + 1, row + last, pattern);
    blend(last, tail);
}

std::uint8_t* row_of(DisplayMemory& memory, int y) {
    return memory.data() + scan_line_offsets[static_cast<std::size_t>(y)];
}

struct Walk {
    int x, y, step_x, major, minor, value;
};

// The walk with the mode and the longer axis fixed for the loop: the shorter axis moves when
// the error term, starting at half the longer one, goes below zero.
template <bool one_bit, bool steep>
void walk_by_pixel(DisplayMemory& memory, Walk w) {
    int x = w.x, y = w.y, error = w.major / 2;
    for (int i = 0; i <= w.major; ++i) {
        put_pixel(memory, one_bit, x, y, w.value);
        error -= w.minor;
        const bool side_step = error < 0;
        if (side_step) error += w.major;
        if (steep || side_step) ++y;
        if (!steep || side_step) x += w.step_x;
    }
}

// How many pixels of the walk come before the shorter axis moves (at most `remaining`), with
// the error term taken past them: below zero when the move comes.
int run_length(int& error, int minor, int remaining) {
    const int run = minor == 0 ? remaining : std::min(remaining, error / minor + 1);
    error -= run * minor;
    return run;
}

// Rows top..top+count-1 of pixel column x: one column of bytes under one mask.
template <bool one_bit>
void set_column(DisplayMemory& memory, int x, int top, int count, std::uint8_t pattern) {
    const unsigned mask = one_bit ? 0x80u >> (x & 7) : 0xC0u >> 2 * (x & 3);
    std::uint8_t* const column = memory.data() + (one_bit ? x >> 3 : x >> 2);
    for (int y = top; y < top + count; ++y) {
        std::uint8_t& byte = column[scan_line_offsets[static_cast<std::size_t>(y)]];
        byte = static_cast<std::uint8_t>(byte ^ ((byte ^ pattern) & mask));
    }
}

// The edges of a box, corners included.
template <bool one_bit>
void set_frame(DisplayMemory& memory, int left, int top, int right, int bottom,
               std::uint8_t pattern) {
    set_span<one_bit>(row_of(memory, top), left, right, pattern);
    set_span<one_bit>(row_of(memory, bottom), left, right, pattern);
    set_column<one_bit>(memory, left, top, bottom - top + 1, pattern);
    set_column<one_bit>(memory, right, top, bottom - top + 1, pattern);
}

// The same walk a run at a time: the pixels between two moves of the shorter axis stand in
// one column (steep) or one row. Each run is handed over as pixels left..right of rows
// top..top+rows-1 (one column, or one row).
template <bool steep, class Run>
void each_run(const Walk& w, Run&& run) {
    int x = w.x, y = w.y, error = w.major / 2;
    for (int remaining = w.major + 1; remaining > 0;) {
        const int length = run_length(error, w.minor, remaining);
        remaining -= length;
        if (steep) {
            run(x, x, y, length);
            y += length;
        } else {
            const int far = x + (length - 1) * w.step_x;
            run(std::min(x, far), std::max(x, far), y, 1);
            x = far + w.step_x;
        }
        if (error < 0) {
            error += w.major;
            if (steep)
                x += w.step_x;
            else
                ++y;
        }
    }
}

template <bool one_bit, bool steep>
void walk_by_run(DisplayMemory& memory, const Walk& w) {
    const std::uint8_t pattern = value_pattern(one_bit, w.value);
    each_run<steep>(w, [&](int left, int right, int top, int rows) {
        if (steep)
            set_column<one_bit>(memory, left, top, rows, pattern);
        else
            set_span<one_bit>(row_of(memory, top), left, right, pattern);
    });
}

// Near 45 degrees the runs are mostly one pixel long: pixel by pixel is quicker then.
template <bool one_bit>
void walk(DisplayMemory& memory, Walk w, bool steep) {
    const bool short_runs = w.minor * 2 > w.major;
    if (steep)
        short_runs ? walk_by_pixel<one_bit, true>(memory, w)
                   : walk_by_run<one_bit, true>(memory, w);
    else
        short_runs ? walk_by_pixel<one_bit, false>(memory, w)
                   : walk_by_run<one_bit, false>(memory, w);
}

}  // namespace

void GraphicsServices::draw_line(int x1, int y1, int x2, int y2, int colour) {
    require_graphics();
    const int value = pick_colour(colour);
    const int end_x = clamp_x(x2), end_y = clamp_y(y2);
    // Always walked downwards, so a line and its reverse cover the same pixels.
    int x = clamp_x(x1), y = clamp_y(y1), to_x = end_x, to_y = end_y;
    if (to_y < y) {
        std::swap(x, to_x);
        std::swap(y, to_y);
    }
    const DrawnPrimitive drawn{PrimitiveKind::line, clamp_x(x1), clamp_y(y1), end_x, end_y, value};
    const int dx = std::abs(to_x - x), dy = to_y - y;
    const int step_x = to_x < x ? -1 : 1;
    // Walk the longer axis.
    const Walk line{x, y, step_x, std::max(dx, dy), std::min(dx, dy), value};
    const bool steep = dy > dx;
    if (start_watch(PrimitiveKind::line)) {
        // Only the bytes the walk passes through: a line crosses every row of its bounds but
        // touches a byte or two of each.
        const int shift = machine_.screen_mode == 2 ? 3 : 2;
        const auto watch_run = [&](int left, int right, int top, int rows) {
            for (int r = top; r < top + rows; ++r)
                watched_bytes_[static_cast<std::size_t>(r)] = {
                    static_cast<std::uint8_t>(left >> shift),
                    static_cast<std::uint8_t>(right >> shift)};
        };
        steep ? each_run<true>(line, watch_run) : each_run<false>(line, watch_run);
        keep_watched_rows(y, to_y);
    }
    if (machine_.screen_mode == 2)
        walk<true>(machine_.adapter.memory, line, steep);
    else
        walk<false>(machine_.adapter.memory, line, steep);
    end_watch(drawn);
    machine_.pen.x = end_x;
    machine_.pen.y = end_y;
}

void GraphicsServices::draw_line_to(int x2, int y2, int colour) {
    draw_line(machine_.pen.x, machine_.pen.y, x2, y2, colour);
}

void GraphicsServices::draw_box(int x1, int y1, int x2, int y2, int colour) {
    box(x1, y1, x2, y2, colour, false);
}

void GraphicsServices::fill_box(int x1, int y1, int x2, int y2, int colour) {
    box(x1, y1, x2, y2, colour, true);
}

void GraphicsServices::box(int x1, int y1, int x2, int y2, int colour, bool filled) {
    require_graphics();
    const int value = pick_colour(colour);
    const int left = clamp_x(std::min(x1, x2)), right = clamp_x(std::max(x1, x2));
    const int top = clamp_y(std::min(y1, y2)), bottom = clamp_y(std::max(y1, y2));
    const PrimitiveKind kind = filled ? PrimitiveKind::filled_box : PrimitiveKind::box;
    begin_watch(kind, top, bottom, left, right);
    const bool one_bit = machine_.screen_mode == 2;
    const std::uint8_t pattern = value_pattern(one_bit, value);
    DisplayMemory& memory = machine_.adapter.memory;
    if (!filled) {
        if (one_bit)
            set_frame<true>(memory, left, top, right, bottom, pattern);
        else
            set_frame<false>(memory, left, top, right, bottom, pattern);
    } else {
        for (int y = top; y <= bottom; ++y) {
            if (one_bit)
                set_span<true>(row_of(memory, y), left, right, pattern);
            else
                set_span<false>(row_of(memory, y), left, right, pattern);
        }
    }
    end_watch({kind, left, top, right, bottom, value});
    machine_.pen.x = clamp_x(x2);
    machine_.pen.y = clamp_y(y2);
}

void GraphicsServices::plot(int x, int y, int colour) {
    require_graphics();
    const int value = pick_colour(colour);
    if (x == clamp_x(x) && y == clamp_y(y)) {
        begin_watch(PrimitiveKind::point, y, y, x, x);
        set_pixel(x, y, value);
        end_watch({PrimitiveKind::point, x, y, x, y, value});
    }
    machine_.pen.x = clamp_x(x);
    machine_.pen.y = clamp_y(y);
}

int GraphicsServices::read_pixel(int x, int y) const {
    require_graphics();
    if (x != clamp_x(x) || y != clamp_y(y)) return -1;
    const std::uint8_t byte =
        machine_.adapter
            .memory[scan_line_offset(y) + (machine_.screen_mode == 2 ? x >> 3 : x >> 2)];
    if (machine_.screen_mode == 2) return (byte >> (7 - (x & 7))) & 1;
    return (byte >> (6 - 2 * (x & 3))) & 3;
}
