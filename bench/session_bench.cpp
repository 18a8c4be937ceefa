// The cursor move with its read-out, and prompt windows opened and closed, as every key of a
// session and every dialog use them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "commands/commands.h"
#include "host/headless_host.h"
#include "screen/screen.h"

namespace {

void use_cursor_image(Session& s) {
    const std::uint8_t outline[] = {10,   0,    5,    0,    0xFF, 0xC0, 0xC0,
                                    0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xFF, 0xC0};
    std::copy(std::begin(outline), std::end(outline), s.images.cursor_sprite.begin());
}

// One step right and one back: two XOR block writes and the read-out each.
void cursor_move(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    p.pc.graphics.set_screen_mode(1);
    use_cursor_image(p.session);
    show_cursor(p);
    for (auto _ : state) {
        move_cursor(p, 77, 1);
        move_cursor(p, 75, 1);
    }
    benchmark::DoNotOptimize(p.pc.graphics.adapter().memory.data());
}
BENCHMARK(cursor_move);

// The help menu's window, the largest style-1 one, and a style-2 window of the trap.
void prompt_window(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    p.pc.graphics.set_screen_mode(1);
    const int style = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (style == 1) {
            PromptWindow window(p, {50, 20, 242, 176}, WindowStyle::block);
        } else {
            PromptWindow window(p, {10, 52, 250, 103}, WindowStyle::whole_screen);
        }
    }
    benchmark::DoNotOptimize(p.pc.graphics.adapter().memory.data());
}
BENCHMARK(prompt_window)->Arg(1)->Arg(2);

}  // namespace
