#pragma once
// What the whole-process benchmarks share: a folder of their own, a linked drawing to read and
// the timing of program runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

// A:DRAW.PIC and the parts it links to (DRAW.1IC, DRAW.2IC, ...), each a list of mixed records
// filling `elements` elements; the number of records.
int write_linked_drawing(const std::filesystem::path& folder, int parts, int elements);

// A fresh folder for one benchmark (with an "a" folder inside for drive A:), removed at its end.
struct BenchFolder {
    std::filesystem::path path;
    explicit BenchFolder(const std::string& name);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
};

// The command line of a headless run: start-up with its logo and notice, then the load of
// A:DRAW.PIC, which replays it.
std::vector<std::string> headless_load(const BenchFolder& folder);

// Times every iteration as one run of the program (started in `folder` when given); the largest
// peak memory seen (KiB).
long time_runs(benchmark::State& state, const std::vector<std::string>& args,
               const std::string& folder = "");
