// The whole picture redrawn from a full list of mixed records, plain and through a
// deformation (rotated 30 degrees, scaled 1.5), as every undo and Ctrl-F5 redraws it.
#include <benchmark/benchmark.h>

#include "host/headless_host.h"
#include "mixed_list.h"
#include "player/player.h"

namespace {

void replay_mixed_list(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    capture_cursor_images(p);
    Session& s = p.session;
    const int records = fill_mixed_list(s, 20261222);
    if (state.range(0) == 1) set_replay_deformation(s);
    for (auto _ : state) play_the_list(p, ReplayKind::execute);
    state.counters["records"] = records;
    benchmark::DoNotOptimize(p.pc.graphics.adapter().memory.data());
}
BENCHMARK(replay_mixed_list)->ArgName("deformed")->Arg(0)->Arg(1);

}  // namespace
