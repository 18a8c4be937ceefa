// The benchmark program's entry: runs every benchmark with repetitions and prints one table,
// each target beside the median measured for it, then the benchmarks that have no target.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "target_table.h"

namespace {

// Collects the median of each benchmark (or its only run, without repetitions).
class MedianCollector : public benchmark::BenchmarkReporter {
  public:
    // Returning false here would keep the benchmarks from running.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library reports the single runs and then aggregates such as
            // mean and median; of these only the median passes. Without repetitions there is no
            // aggregate, so the lone run is taken itself. Errors pass in either case.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single && !run.error_occurred) continue;
            // The key is built from the function name and the arguments only, as in
            // "fill_worst_case/case:0". Suffixes the library adds to a full name, such as
            // "manual_time", stay out, so the key can equal a name in the target table.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // This test must come before results_[name] below, which creates the entry.
            if (!results_.count(name)) order_.push_back(name);
            Measured& m = results_[name];
            if (run.error_occurred) {
                m.error = run.error_message;
                std::fprintf(stderr, "  %-40s failed: %s\n", name.c_str(), m.error.c_str());
                continue;
            }
            // The multiplier is the number of units in a second: for nanoseconds the factor is 1e3
            // / 1e9 = 1e-6, so 2,000,000 ns become 2 ms.
            const double to_ms = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m.cpu_ms = run.GetAdjustedCPUTime() * to_ms;
            m.wall_ms = run.GetAdjustedRealTime() * to_ms;
            for (const auto& [counter, value] : run.counters) m.counters[counter] = value.value;
            m.present = true;
            std::fprintf(stderr, "  %-40s done\n", name.c_str());
        }
    }

    const std::map<std::string, Measured>& results() const { return results_; }
    const std::vector<std::string>& order() const { return order_; }

  private:
    std::map<std::string, Measured> results_;
    std::vector<std::string> order_;
};

bool has_flag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Medians of five repetitions unless asked otherwise; --no-idle skips the 10 s idle run.
    std::vector<char*> args(argv, argv + argc);
    // args keeps pointers into these two strings, so they must live as long as the library may
    // read its arguments.
    std::string repetitions = "--benchmark_repetitions=5";
    std::string min_time = "--benchmark_min_time=0.2";
    if (!has_flag(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!has_flag(argc, argv, "--benchmark_min_time")) args.push_back(min_time.data());
    const bool filtered = has_flag(argc, argv, "--benchmark_filter");
    const bool idle = !filtered && !has_flag(argc, argv, "--no-idle");
    // The library would report this flag as unrecognized, and main would exit with 2.
    std::erase_if(args, [](char* a) { return std::strcmp(a, "--no-idle") == 0; });
    // Counted before the closing null is added, since argc does not include it.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    MedianCollector collector;
    std::fprintf(stderr, "Running the benchmarks (medians of the repetitions)...\n");
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // Stays empty when the idle runs are skipped; the idle rows then read "not run". The keys
    // filled in below must equal the last field of those rows.
    IdleResults idle_results;
    if (idle)
        for (const char* wait : {"start", "prompt", "page"})
            idle_results[wait] = measure_idle(wait);
    return print_target_table(collector.results(), collector.order(), idle_results) ? 0 : 1;
}
