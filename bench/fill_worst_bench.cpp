// Flood fill at its worst over the whole 320x200 screen: empty, a one-pixel spiral maze
// (every row a long corridor, the fill turning at each end), and a lattice of one-pixel holes
// that splits every other row into 160 runs. Each fill starts from a fresh copy.
#include <benchmark/benchmark.h>

#include "platform/flood_fill.h"
#include "platform/pc_services.h"

namespace {

constexpr int border = 3, paint = 1;

void set_pixel(DisplayMemory& m, int x, int y) {
    m[scan_line_offset(y) + x / 4] |= static_cast<std::uint8_t>(border << (6 - 2 * (x % 4)));
}

// Walls one pixel wide around corridors one pixel wide, winding in to the centre.
DisplayMemory spiral() {
    DisplayMemory m{};
    int left = 0, top = 0, right = 319, bottom = 199;
    while (right - left >= 2 && bottom - top >= 2) {
        for (int x = left; x <= right; ++x) set_pixel(m, x, top);
        for (int y = top; y <= bottom; ++y) set_pixel(m, right, y);
        for (int x = left; x <= right; ++x) set_pixel(m, x, bottom);
        for (int y = top + 2; y <= bottom; ++y) set_pixel(m, left, y);
        // The next ring starts two pixels in, its gap where this ring's wall stopped.
        left += 2;
        top += 2;
        right -= 2;
        bottom -= 2;
        if (left <= right) set_pixel(m, left - 1, top);
    }
    return m;
}

DisplayMemory holes() {
    DisplayMemory m{};
    for (int y = 1; y < 200; y += 2)
        for (int x = 1; x < 320; x += 2) set_pixel(m, x, y);
    return m;
}

struct Case {
    DisplayMemory start;
    int x, y;
};

Case worst_case(int which) {
    if (which == 1) return {spiral(), 1, 1};
    if (which == 2) return {holes(), 0, 0};
    return {DisplayMemory{}, 160, 100};
}

// The fewest seeds that finish this fill: the working memory it really needs.
std::size_t seeds_needed(const Case& c) {
    std::size_t low = 1, high = fill_seed_capacity;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        DisplayMemory m = c.start;
        if (fill_region(m, 1, c.x, c.y, paint, border, mid) == FillOutcome::complete)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void fill_worst_case(benchmark::State& state) {
    const Case c = worst_case(static_cast<int>(state.range(0)));
    {
        DisplayMemory m = c.start;
        if (fill_region(m, 1, c.x, c.y, paint, border) != FillOutcome::complete) {
            state.SkipWithError("the fill ran out of working memory");
            return;
        }
        // Each case is one region: nothing of the background may be left.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (((m[scan_line_offset(y) + x / 4] >> (6 - 2 * (x % 4))) & 3) == 0) {
                    state.SkipWithError("the case is not one region");
                    return;
                }
    }
    for (auto _ : state) {
        DisplayMemory memory = c.start;
        benchmark::DoNotOptimize(fill_region(memory, 1, c.x, c.y, paint, border));
        benchmark::DoNotOptimize(memory.data());
    }
    state.counters["seed_bytes"] = static_cast<double>(seeds_needed(c) * 4);
}
BENCHMARK(fill_worst_case)->ArgName("case")->Arg(0)->Arg(1)->Arg(2);

}  // namespace
