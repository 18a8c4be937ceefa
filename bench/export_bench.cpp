// Export of a full-list linked drawing (three parts of 98 elements of mixed records) to each
// format, as a whole process: the time, the child's peak memory and the size of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "process_timing.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* extensions[] = {"png", "svg", "gif", "plt"};

void export_linked_drawing(benchmark::State& state) {
    BenchFolder folder("export");
    state.counters["records"] = write_linked_drawing(folder.path / "a", 3, 98);
    const fs::path out = folder.path / (std::string("out.") + extensions[state.range(0)]);
    const long peak_kib = time_runs(state, {CGADRAW_BINARY, "--export", (folder.path / "a" / "DRAW.PIC").string(),
                                            "--to", out.string(), "--home", CGADRAW_DATA_DIR});
    if (!fs::exists(out) || fs::file_size(out) == 0) {
        state.SkipWithError("no file was written");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(export_linked_drawing)->ArgName("format")->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
