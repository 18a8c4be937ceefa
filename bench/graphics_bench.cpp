// The frame renderer and the drawing services at their heaviest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/headless_host.h"
#include "platform/flood_fill.h"
#include "platform/pc_services.h"
#include "platform/render.h"

namespace {

// Fills the memory from a fixed starting value, so the renderer meets the same dense noise on each
// run and timings can be compared.
Adapter busy_adapter(std::uint8_t mode_control) {
    Adapter adapter;
    adapter.mode_control = mode_control;
    adapter.color_select = 0x20;
    std::uint32_t x = 12345;
    for (auto& byte : adapter.memory) {
        x = x * 1103515245 + 12345;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat quickly: the
        // lowest merely alternates, which would leave a regular pattern.
        byte = static_cast<std::uint8_t>(x >> 16);
    }
    return adapter;
}

void render(benchmark::State& state, std::uint8_t mode_control) {
    const Adapter adapter = busy_adapter(mode_control);
    std::vector<std::uint32_t> frame(video_width * video_height);
    for (auto _ : state) {
        render_video_into(adapter, true, frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK_CAPTURE(render, four_colour, std::uint8_t{0x0A});
BENCHMARK_CAPTURE(render, two_colour, std::uint8_t{0x1A});
BENCHMARK_CAPTURE(render, text, std::uint8_t{0x29});

// Fill from a fresh copy each time: the whole empty screen, and a screen of posts that
// splits every other row into 160 runs.
void fill(benchmark::State& state, int mode, bool posts) {
    // With posts, a two-bit pixel of colour 3 goes at each odd x and y, leftmost pixel in the high
    // bits: x = 5 is byte 1, shift 4, so 0x30.
    DisplayMemory start{};
    if (posts)
        for (int y = 1; y < 200; y += 2)
            for (int x = 1; x < 320; x += 2)
                start[scan_line_offset(y) + x / 4] |=
                    static_cast<std::uint8_t>(3 << (6 - 2 * (x % 4)));
    for (auto _ : state) {
        // The fill paints its input, so a second pass over the same memory would have nothing left
        // to do. The copy is therefore part of the time.
        DisplayMemory memory = start;
        benchmark::DoNotOptimize(fill_region(memory, mode, 0, 0, 1, 3, 1 << 16));
        benchmark::DoNotOptimize(memory.data());
    }
}
BENCHMARK_CAPTURE(fill, empty_320x200, 1, false);
BENCHMARK_CAPTURE(fill, empty_640x200, 2, false);
BENCHMARK_CAPTURE(fill, posts_320x200, 1, true);

void lines(benchmark::State& state) {
    HeadlessHost host({});
    Machine machine;
    PcServices pc{host, machine};
    for (auto _ : state) {
        // Forty lines per iteration, from (0,0)-(319,199) round to (312,0)-(7,199), so the slopes
        // run from shallow diagonals to nearly upright.
        for (int x = 0; x < 320; x += 8) pc.graphics.draw_line(x, 0, 319 - x, 199, 3);
        benchmark::DoNotOptimize(pc.graphics.adapter().memory.data());
    }
}
BENCHMARK(lines);

void circles(benchmark::State& state) {
    HeadlessHost host({});
    Machine machine;
    PcServices pc{host, machine};
    for (auto _ : state) {
        // Nineteen circles on one centre, with radii 5 to 95.
        for (int r = 5; r < 100; r += 5) pc.graphics.draw_circle(160, 100, r, 2);
        benchmark::DoNotOptimize(pc.graphics.adapter().memory.data());
    }
}
BENCHMARK(circles);

}  // namespace
