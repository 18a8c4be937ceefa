// The variable cursor's frame moves and the recording path, as a drawing session uses them.
#include <benchmark/benchmark.h>

#include "frame/frame.h"
#include "host/headless_host.h"
#include "records/records.h"
#include "vector/vector.h"

namespace {

// The largest frame moved right and back: only its sides are saved and restored.
void frame_move(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    p.pc.graphics.set_screen_mode(static_cast<int>(state.range(0)));
    Session& s = p.session;
    if (state.range(0) == 2) {
        s.display.mode = 2;
        s.display.x_max = 639;
    }
    s.frame.left = s.frame.shown_left = 2;
    s.frame.top = s.frame.shown_top = 2;
    s.frame.right = s.frame.shown_right = static_cast<float>(s.display.x_max - 20);
    s.frame.bottom = s.frame.shown_bottom = 195;
    show_frame(p);
    for (auto _ : state) {
        move_frame(p, '6');
        move_frame(p, '4');
    }
    benchmark::DoNotOptimize(p.pc.graphics.adapter().memory.data());
}
BENCHMARK(frame_move)->Arg(1)->Arg(2);

// One line record after another through a deformation, the list restarted when it fills.
void record_lines(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    Session& s = p.session;
    s.deform.bypass = 0;
    s.deform.scale_x = 1.5f;
    s.deform.translation_y = 7;
    s.deform.record_cos = s.deform.replay_cos = 0.8f;
    s.deform.record_sin = 0.6f;
    s.deform.replay_sin = -0.6f;
    float x = 3;
    for (auto _ : state) {
        if (s.lists.command_index >= 90) {
            for (auto& element : s.lists.command_list) element.clear();
            s.lists.command_index = 0;
        }
        record_command(p, "L", record_length('L'));
        record_deformed_point(p, {x, 100 - x / 4});
        x = x > 300 ? 3 : x + 1.25f;
    }
    benchmark::DoNotOptimize(s.lists.command_list[0].data());
}
BENCHMARK(record_lines);

}  // namespace
