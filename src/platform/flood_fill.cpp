// Scanline flood fill: a fixed stack of seeds, one pixel value a byte while it works.
#include "platform/flood_fill.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/graphics_services.h"

namespace {

constexpr int screen_rows = 200;

struct Seed {
    std::int16_t x, y;
};

// One line of display memory unpacked to one byte a pixel, and packed back.
template <int bits>
void unpack(const DisplayMemory& memory, int y, int width, std::uint8_t* row) {
    constexpr int per_byte = 8 / bits, mask = (1 << bits) - 1;
    const std::uint8_t* line = memory.data() + scan_line_offset(y);
    for (int b = 0; b < width / per_byte; ++b)
        for (int p = 0; p < per_byte; ++p)
            row[b * per_byte + p] = (line[b] >> (8 - bits * (p + 1))) & mask;
}

template <int bits>
void pack(const std::uint8_t* row, int y, int width, DisplayMemory& memory) {
    constexpr int per_byte = 8 / bits;
    std::uint8_t* line = memory.data() + scan_line_offset(y);
    for (int b = 0; b < width / per_byte; ++b) {
        int byte = 0;
        for (int p = 0; p < per_byte; ++p) byte = (byte << bits) | row[b * per_byte + p];
        line[b] = static_cast<std::uint8_t>(byte);
    }
}

// Display memory seen one byte a pixel. A fill mostly stays in a few rows, so a row is
// unpacked when the fill first looks at it and only the rows it painted are packed back.
struct PixelGrid {
    int width;
    bool two_bits;
    const DisplayMemory& source;
    std::unique_ptr<std::uint8_t[]> pixels;         // rows not yet unpacked hold anything
    std::array<std::uint8_t, screen_rows> state{};  // 0 not unpacked, 1 unpacked, 2 painted

    PixelGrid(const DisplayMemory& memory, int mode)
        : width(mode == 2 ? 640 : 320),
          two_bits(mode != 2),
          source(memory),
          pixels(new std::uint8_t[static_cast<std::size_t>(width) * screen_rows]) {}

    std::uint8_t* row(int y) {
        std::uint8_t* line = &pixels[static_cast<std::size_t>(y) * width];
        if (state[static_cast<std::size_t>(y)] == 0) {
            if (two_bits)
                unpack<2>(source, y, width, line);
            else
                unpack<1>(source, y, width, line);
            state[static_cast<std::size_t>(y)] = 1;
        }
        return line;
    }

    // A row the fill paints was looked at when its seed was pushed: no unpacking here.
    std::uint8_t* row_to_paint(int y) {
        state[static_cast<std::size_t>(y)] = 2;
        return &pixels[static_cast<std::size_t>(y) * width];
    }

    void store(DisplayMemory& memory) const {
        for (int y = 0; y < screen_rows; ++y) {
            if (state[static_cast<std::size_t>(y)] != 2) continue;
            const std::uint8_t* line = &pixels[static_cast<std::size_t>(y) * width];
            if (two_bits)
                pack<2>(line, y, width, memory);
            else
                pack<1>(line, y, width, memory);
        }
    }
};

}  // namespace

FillOutcome fill_region(DisplayMemory& memory, int mode, int x, int y, int paint, int border,
                        std::size_t seed_capacity) {
    PixelGrid grid(memory, mode);
    const int value_mask = mode == 2 ? 1 : 3;
    paint &= value_mask;
    border &= value_mask;
    if (x < 0 || x >= grid.width || y < 0 || y >= screen_rows) return FillOutcome::complete;
    if (grid.row(y)[x] == border) return FillOutcome::complete;

    // Room for most fills at once, grown only by the largest: a full-size reserve would map
    // fresh pages for every fill.
    std::vector<Seed> seeds;
    seeds.reserve(std::min<std::size_t>(seed_capacity, 1024));
    seeds.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    bool first = true;
    FillOutcome outcome = FillOutcome::complete;
    while (!seeds.empty() && outcome == FillOutcome::complete) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        std::uint8_t* row = grid.row_to_paint(seed.y);
        // A seed whose run was painted since it was pushed has nothing left to do; the
        // starting point always runs, whatever its value.
        if (!first && (row[seed.x] == paint || row[seed.x] == border)) continue;
        first = false;
        int left = seed.x, right = seed.x;
        while (left > 0 && row[left - 1] != border) --left;
        while (right < grid.width - 1 && row[right + 1] != border) ++right;
        for (int i = left; i <= right; ++i) row[i] = static_cast<std::uint8_t>(paint);

        for (const int next_y : {seed.y - 1, seed.y + 1}) {
            if (next_y < 0 || next_y >= screen_rows) continue;
            const std::uint8_t* next = grid.row(next_y);
            for (int i = left; i <= right; ++i) {
                if (next[i] == border) continue;
                int unpainted = -1;
                for (; i <= right && next[i] != border; ++i)
                    if (unpainted < 0 && next[i] != paint) unpainted = i;
                if (unpainted < 0) continue;
                if (seeds.size() == seed_capacity) {
                    outcome = FillOutcome::out_of_memory;
                    break;
                }
                seeds.push_back(
                    {static_cast<std::int16_t>(unpainted), static_cast<std::int16_t>(next_y)});
            }
            if (outcome != FillOutcome::complete) break;
        }
    }
    grid.store(memory);
    return outcome;
}

void GraphicsServices::flood_fill(int x, int y, int paint, int border) {
    require_graphics();
    const int value = pick_colour(paint);
    machine_.pen.x = clamp_x(x);
    machine_.pen.y = clamp_y(y);
    begin_watch(PrimitiveKind::flood_fill, 0, 199);
    const FillOutcome outcome =
        fill_region(machine_.adapter.memory, machine_.screen_mode, x, y, value, border);
    end_watch({PrimitiveKind::flood_fill, machine_.pen.x, machine_.pen.y, machine_.pen.x,
               machine_.pen.y, value});
    if (outcome == FillOutcome::out_of_memory) throw Fault{fault_out_of_memory, 0};
}
