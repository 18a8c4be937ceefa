/*
 * Prepares the input of the whole-process benchmarks and times the runs. A BenchFolder owns a
 * temporary tree, write_linked_drawing writes a drawing through a drive A mapped to a folder,
 * headless_load adds the key script and returns the command line, and time_runs repeats a command.
 * The folder must live until the last run that uses it has ended.
 */
#include "process_timing.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "host/headless_host.h"
#include "mixed_list.h"
#include "process_run.h"
#include "vector/vector_files.h"

namespace fs = std::filesystem;

int write_linked_drawing(const fs::path& folder, int parts, int elements) {
    HeadlessHost host{{}};
    Machine machine;
    machine.disk.map_drive('A', folder);
    Program p{host, machine};
    Session& s = p.session;
    s.lists.vector_file_name = "A:DRAW.PIC";
    int records = 0;
    for (int part = 0; part < parts; ++part) {
        records += fill_mixed_list(s, 1000u + static_cast<unsigned>(part), elements);
        refresh_list_header(s);
        const bool last = part == parts - 1;
        const std::string next = last ? "" : linked_name(s.lists.vector_file_name, part + 1);
        // The link drops the two characters "A:", so "A:DRAW.1IC" is stored as "DRAW.1IC". It has
        // to be set before this part is written.
        if (!last) s.lists.command_list[100] = next.substr(2);
        write_vector_file(p);
        s.lists.vector_file_name = next;
    }
    return records;
}

BenchFolder::BenchFolder(const std::string& name)
    : path(fs::temp_directory_path() /
           ("cgadraw-" + name + "-bench-" + std::to_string(::getpid()))) {
    // An earlier process with the same id may have left a folder of this name.
    fs::remove_all(path);
    fs::create_directories(path / "a");
}

BenchFolder::~BenchFolder() {
    fs::remove_all(path);
}

std::vector<std::string> headless_load(const BenchFolder& folder) {
    const fs::path keys = folder.path / "keys.txt";
    // The temporary stream closes at the end of this statement, so the keys are on disk before a
    // child reads them.
    std::ofstream(keys) << "Enter Enter C-F1 \"DRAW\" Enter\n";
    return {CGADRAW_BINARY, "--headless",    "--keys",
            keys.string(),  "--drive",       "A=" + (folder.path / "a").string(),
            "--home",       CGADRAW_DATA_DIR};
}

long time_runs(benchmark::State& state, const std::vector<std::string>& args,
               const std::string& folder) {
    long peak_kib = 0;
    for (auto _ : state) {
        const ProcessRun run = run_process(args, folder);
        if (!run.ok) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the program did not end normally");
            break;
        }
        // The library uses this time only for benchmarks registered with UseManualTime.
        state.SetIterationTime(run.seconds);
        peak_kib = std::max(peak_kib, run.peak_kib);
    }
    return peak_kib;
}
