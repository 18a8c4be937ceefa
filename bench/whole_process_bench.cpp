// The program as a process, timed from the spawn to its end as a script calling it pays it:
// an empty C++ program (the floor any process pays here), --version, a headless replay of one
// file, a long linked drawing, the start-up in an empty and in a crowded folder, and three linked
// files with a PNG written. The three-file run also reports the child's peak resident memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_run.h"
#include "process_timing.h"

namespace fs = std::filesystem;

namespace {

void process_empty(benchmark::State& state) {
    time_runs(state, {CGADRAW_EMPTY_PROCESS});
}
BENCHMARK(process_empty)->UseManualTime()->Unit(benchmark::kMillisecond);

void process_version(benchmark::State& state) {
    time_runs(state, {CGADRAW_BINARY, "--version"});
}
BENCHMARK(process_version)->UseManualTime()->Unit(benchmark::kMillisecond);

// About 600 records in one file: 37 elements of the mix.
void process_headless_replay(benchmark::State& state) {
    BenchFolder folder("replay");
    state.counters["records"] = write_linked_drawing(folder.path / "a", 1, 37);
    time_runs(state, headless_load(folder));
}
BENCHMARK(process_headless_replay)->UseManualTime()->Unit(benchmark::kMillisecond);

void process_linked_drawing(benchmark::State& state) {
    BenchFolder folder("linked");
    state.counters["records"] = write_linked_drawing(folder.path / "a", 20, 40);
    time_runs(state, headless_load(folder));
}
BENCHMARK(process_linked_drawing)->UseManualTime()->Unit(benchmark::kMillisecond);

// The start-up as a user's shell starts it in a folder: no --home, so the program looks in the
// current folder for its own files before the installed ones, and A: is that folder. A folder
// of thousands of files should cost no more than an empty one.
void process_start_up(benchmark::State& state) {
    BenchFolder folder("start-up");
    const fs::path crowded = folder.path / "a";
    for (int i = 0; i < state.range(0); ++i)
        std::ofstream(crowded / ("F" + std::to_string(i) + ".TXT"));
    const fs::path keys = folder.path / "keys.txt";
    std::ofstream(keys) << "Enter Enter\n";
    time_runs(state, {CGADRAW_BINARY, "--headless", "--keys", keys.string()}, crowded.string());
}
BENCHMARK(process_start_up)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void load_linked_drawing(benchmark::State& state) {
    BenchFolder folder("process");
    write_linked_drawing(folder.path / "a", 3, 98);
    const fs::path png = folder.path / "out.png";
    std::vector<std::string> args = headless_load(folder);
    args.insert(args.end(), {"--dump-png", png.string()});
    const long peak_kib = time_runs(state, args);
    if (!fs::exists(png) || fs::file_size(png) == 0) state.SkipWithError("no PNG was written");
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
BENCHMARK(load_linked_drawing)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
