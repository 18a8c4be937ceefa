// The program as a process: started headless, a drawing of three linked files loaded and
// replayed, the screen written as a PNG, the process ended. Wall time per run and the peak
// resident memory the kernel reports for the child.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "mixed_list.h"
#include "vector/vector_files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// DRAW.PIC links to DRAW.1IC, which links to DRAW.2IC: three full lists.
void write_linked_drawing(const fs::path& folder) {
    HeadlessHost host{{}};
    DisplayServices pc{host};
    pc.disk().map_drive('A', folder);
    Program p{pc};
    Session& s = p.session;
    s.vector_file_name = "A:DRAW.PIC";
    for (int part = 0; part < 3; ++part) {
        fill_mixed_list(s, 1000u + static_cast<unsigned>(part));
        refresh_list_header(s);
        if (part < 2) {
            const std::string next = linked_name(s.vector_file_name, part + 1);
            s.command_list[100] = next.substr(2);
            write_vector_file(p);
            s.vector_file_name = next;
        } else {
            write_vector_file(p);
        }
    }
}

struct Run {
    bool ok;
    double seconds;
    long peak_kib;
};

Run run_program(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {false, 0, 0};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {false, 0, 0};
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ok, took.count(), usage.ru_maxrss};
}

void load_linked_drawing(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("cgadraw-process-bench-" +
                                                         std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "a");
    write_linked_drawing(folder / "a");
    const fs::path keys = folder / "keys.txt";
    std::ofstream(keys) << "Enter Enter C-F1 \"DRAW\" Enter\n";
    const fs::path png = folder / "out.png";
    const std::vector<std::string> args = {CGADRAW_BINARY, "--headless", "--keys", keys.string(),
                                           "--drive", "A=" + (folder / "a").string(),
                                           "--home", CGADRAW_DATA_DIR,
                                           "--dump-png", png.string()};
    long peak_kib = 0;
    for (auto _ : state) {
        const Run run = run_program(args);
        if (!run.ok) {
            state.SkipWithError("the program did not end normally");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak_kib = std::max(peak_kib, run.peak_kib);
    }
    if (!fs::exists(png) || fs::file_size(png) == 0) state.SkipWithError("no PNG was written");
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
    fs::remove_all(folder);
}
BENCHMARK(load_linked_drawing)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
