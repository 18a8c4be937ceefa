// The program as a process, timed from the spawn to its end as a script calling it pays it:
// an empty C++ program (the floor any process pays here), --version, a headless replay of one
// file, a long linked drawing, and three linked files with a PNG written. The three-file run
// also reports the child's peak resident memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "mixed_list.h"
#include "process_run.h"
#include "vector/vector_files.h"

namespace fs = std::filesystem;

namespace {

// A:DRAW.PIC and the parts it links to (DRAW.1IC, DRAW.2IC, ...), each a list of mixed records
// filling `elements` elements; the number of records.
int write_linked_drawing(const fs::path& folder, int parts, int elements) {
    HeadlessHost host{{}};
    DisplayServices pc{host};
    pc.disk().map_drive('A', folder);
    Program p{pc};
    Session& s = p.session;
    s.vector_file_name = "A:DRAW.PIC";
    int records = 0;
    for (int part = 0; part < parts; ++part) {
        records += fill_mixed_list(s, 1000u + static_cast<unsigned>(part), elements);
        refresh_list_header(s);
        const bool last = part == parts - 1;
        const std::string next = last ? "" : linked_name(s.vector_file_name, part + 1);
        if (!last) s.command_list[100] = next.substr(2);
        write_vector_file(p);
        s.vector_file_name = next;
    }
    return records;
}

// A fresh folder for one benchmark, removed at its end.
struct BenchFolder {
    fs::path path;
    explicit BenchFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("cgadraw-" + name + "-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path / "a");
    }
    ~BenchFolder() { fs::remove_all(path); }
};

// Times every iteration as one run of the program; the largest peak memory seen.
long time_runs(benchmark::State& state, const std::vector<std::string>& args) {
    long peak_kib = 0;
    for (auto _ : state) {
        const ProcessRun run = run_process(args);
        if (!run.ok) {
            state.SkipWithError("the program did not end normally");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak_kib = std::max(peak_kib, run.peak_kib);
    }
    return peak_kib;
}

// Start-up with its logo and notice, then the load of A:DRAW.PIC, which replays it.
std::vector<std::string> headless_load(const BenchFolder& folder) {
    const fs::path keys = folder.path / "keys.txt";
    std::ofstream(keys) << "Enter Enter C-F1 \"DRAW\" Enter\n";
    return {CGADRAW_BINARY, "--headless", "--keys", keys.string(), "--drive",
            "A=" + (folder.path / "a").string(), "--home", CGADRAW_DATA_DIR};
}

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
