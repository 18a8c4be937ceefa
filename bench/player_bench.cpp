// Replaying a full command list, as every undo and every Ctrl-F5 does, and a vector file's
// save and load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "commands/commands.h"
#include "host/headless_host.h"
#include "mixed_list.h"
#include "platform/keys.h"
#include "player/player.h"
#include "vector/vector.h"

namespace {

// 99 full elements of "L" records zig-zagging over the screen, optionally deformed.
void fill_with_lines(Session& s) {
    int n = 0;
    for (std::size_t i = 0; i < 99; ++i) {
        std::string& element = s.lists.command_list[i];
        element = i == 0 ? "    `" : "";
        while (element.size() + 15 < 255) {
            element += "L" + number_field(static_cast<float>((n * 37) % 320)) +
                       number_field(static_cast<float>((n * 53) % 200));
            ++n;
        }
    }
}

void replay_full_list(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    capture_cursor_images(p);
    Session& s = p.session;
    fill_with_lines(s);
    if (state.range(0) == 1) set_replay_deformation(s);
    for (auto _ : state) play_the_list(p, ReplayKind::execute);
    benchmark::DoNotOptimize(p.pc.graphics.adapter().memory.data());
}
BENCHMARK(replay_full_list)->Arg(0)->Arg(1);

// A full list saved and loaded back (with its replay) through the emulated disk.
void save_and_load(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "cgadraw-player-bench";
    std::filesystem::create_directories(folder);
    std::vector<std::string> keys;
    for (char c : std::string("FULL\r")) keys.emplace_back(1, c);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> script;
        for (int i = 0; i < 2; ++i) script.insert(script.end(), keys.begin(), keys.end());
        HeadlessHost host{script};
        Machine machine;
        machine.disk.map_drive('A', folder);
        Program p{host, machine};
        capture_cursor_images(p);
        fill_with_lines(p.session);
        state.ResumeTiming();
        save_vector_file(p, keys::ctrl_f2);
        load_vector_file(p);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(save_and_load)->Unit(benchmark::kMillisecond);

}  // namespace
