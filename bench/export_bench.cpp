// Export of linked drawings of 1, 100 and 1000 parts (ten elements of mixed records each) to
// each format, as a whole process beside the headless load of the same drawing: the time, the
// child's peak memory and the size of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "process_timing.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* extensions[] = {"png", "svg", "gif", "plt"};
constexpr int elements_per_part = 10;

void load_linked_parts(benchmark::State& state) {
    BenchFolder folder("load-parts");
    state.counters["records"] = write_linked_drawing(
        folder.path / "a", static_cast<int>(state.range(0)), elements_per_part);
    const long peak_kib = time_runs(state, headless_load(folder));
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
BENCHMARK(load_linked_parts)
    ->ArgName("parts")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void export_linked_parts(benchmark::State& state) {
    BenchFolder folder("export-parts");
    state.counters["records"] = write_linked_drawing(
        folder.path / "a", static_cast<int>(state.range(0)), elements_per_part);
    const fs::path out = folder.path / (std::string("out.") + extensions[state.range(1)]);
    const long peak_kib =
        time_runs(state, {CGADRAW_BINARY, "--export", (folder.path / "a" / "DRAW.PIC").string(),
                          "--to", out.string(), "--home", CGADRAW_DATA_DIR});
    if (!fs::exists(out) || fs::file_size(out) == 0) {
        state.SkipWithError("no file was written");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(export_linked_parts)
    ->ArgNames({"parts", "format"})
    ->ArgsProduct({{1, 100, 1000}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
