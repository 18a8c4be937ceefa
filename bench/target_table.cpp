/*
 * Holds the list of performance targets and prints it as a table against what was measured. For
 * each row, target_text works out the limit, if need be from another benchmark's result, and
 * row_value finds the measured value or a note saying why there is none. print_target_table joins
 * the two into a verdict, then lists the benchmarks that no row names. Idle figures come from
 * measure_idle, which runs a script and reads its output. Rows and results are tied together only
 * by the benchmark's name, so the strings here must match the registered names exactly.
 */
#include "target_table.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

namespace {

// Chooses where row_value looks: the two times and the counter come from the benchmark results,
// idle and wake_ups from the idle results. A test row has no value at all and only names its test.
enum class Measure { cpu_ms, wall_ms, counter, idle, wake_ups, test };

// Rows are filled in by position, so the order of the fields matters. The last three may be left
// out; a row with neither a limit nor a multiple is shown without a verdict.
struct Target {
    std::string what;
    std::string workload;
    std::string benchmark;  // the benchmark's name, or for a test row the test
    Measure measure;
    double limit;  // in the row's unit; met at or below it
    std::string unit;
    std::string counter{};   // the counter shown; for an idle row, where the window waits
    double floor_times = 0;  // also at most this many times the base's time (or counter), when set
    std::string base{};      // that base: the empty process unless named
};

// The empty process: the floor that whole-process targets are set against.
constexpr const char* floor_benchmark = "process_empty";
// Named once because it serves both as a row of its own and as the base of the crowded-folder row;
// the two must stay equal.
constexpr const char* empty_folder_start_up = "process_start_up/files:0";

// Loading a drawing of `parts` linked parts headless, and exporting it to each format against
// that load: time at most 3x (GIF 20x), peak memory at most 2x.
std::vector<Target> linked_parts_rows(int parts) {
    const std::string count = std::to_string(parts) + (parts == 1 ? " part" : " parts");
    // Must read as the collector builds it, for example "load_linked_parts/parts:100". It is also
    // the base that the export rows below are compared with.
    const std::string load = "load_linked_parts/parts:" + std::to_string(parts);
    std::vector<Target> rows{
        {"load " + count,
         "headless, " + std::to_string(parts) + " linked " + (parts == 1 ? "part" : "parts") +
             " x 10 elements",
         load, Measure::wall_ms, 0, "ms wall"},
        {"load " + count + " memory", "peak resident set of that run", load, Measure::counter, 0,
         "MiB", "peak_MiB"},
    };
    // The position in this array is the number in the benchmark's "/format:" argument, so GIF is
    // format 2. A new format belongs at the place its benchmark argument gives it; the size rows
    // in target_rows use the same numbers.
    const struct {
        const char* name;
        double times;
    } formats[] = {{"PNG", 3}, {"SVG", 3}, {"GIF", 20}, {"HP-GL", 3}};
    for (std::size_t format = 0; format < std::size(formats); ++format) {
        const std::string name = formats[format].name;
        const std::string bench = "export_linked_parts/parts:" + std::to_string(parts) +
                                  "/format:" + std::to_string(format);
        // The limit of 0 leaves only the multiple to count. The empty string fills the counter's
        // place so that the multiple and the base land in their own fields.
        rows.push_back(
            {"export " + name,
             std::to_string(parts) + " linked " + (parts == 1 ? "part" : "parts") + ", --export",
             bench, Measure::wall_ms, 0, "ms wall", "", formats[format].times, load});
        // Here the multiple applies to the load's "peak_MiB" counter and not to its time: a load
        // that peaks at 30 MiB allows the export 60 MiB.
        rows.push_back({"export " + name + " memory", "peak resident set of that run", bench,
                        Measure::counter, 0, "MiB", "peak_MiB", 2, load});
    }
    return rows;
}

// The rows of the performance targets, in order.
std::vector<Target> target_rows() {
    // A counter row may name a benchmark without its arguments, as the flood fill memory row does,
    // and then covers all its cases; a time row needs the full name. A multiple without a base is
    // taken of the empty process.
    std::vector<Target> rows{
        {"replay", "full list, 98 elements, mixed records", "replay_mixed_list/deformed:0",
         Measure::cpu_ms, 2, "ms"},
        {"replay under deformation", "same list, rotated 30 deg, scaled 1.5",
         "replay_mixed_list/deformed:1", Measure::cpu_ms, 3, "ms"},
        {"flood fill", "320x200 empty screen", "fill_worst_case/case:0", Measure::cpu_ms, 1, "ms"},
        {"flood fill", "320x200 one-pixel spiral maze", "fill_worst_case/case:1", Measure::cpu_ms,
         1, "ms"},
        {"flood fill", "320x200 lattice of one-pixel holes", "fill_worst_case/case:2",
         Measure::cpu_ms, 1, "ms"},
        {"flood fill memory", "largest seed stack of the three", "fill_worst_case",
         Measure::counter, 128, "KiB", "seed_bytes"},
        {"text", "40 roman characters, full width, 10 times", "roman_line_ten_times",
         Measure::cpu_ms, 1, "ms"},
        {"render", "320x200 four colours to 640x400", "render/four_colour", Measure::cpu_ms, 0.2,
         "ms"},
        {"render", "640x200 two colours to 640x400", "render/two_colour", Measure::cpu_ms, 0.2,
         "ms"},
        {"render", "80x25 text with blink to 640x400", "render/text", Measure::cpu_ms, 0.2, "ms"},
        {"number text", "1,000,000 values written and read back", "number_text_round_trip",
         Measure::cpu_ms, 100, "ms"},
        {"huge vector file", "4 GB sparse, refused after 4 MB read", "huge_vector_file/input:0",
         Measure::cpu_ms, 1000, "ms"},
        {"huge vector file", "one 1 GB line, refused after 4 MB read", "huge_vector_file/input:1",
         Measure::cpu_ms, 1000, "ms"},
        {"huge font", "4 GB sparse, refused after 4 MB read", "huge_font/input:0", Measure::cpu_ms,
         1000, "ms"},
        {"huge font", "one 1 GB line, refused after 4 MB read", "huge_font/input:1",
         Measure::cpu_ms, 1000, "ms"},
        {"empty process", "a C++ program doing nothing (the floor)", floor_benchmark,
         Measure::wall_ms, 0, "ms wall"},
        {"cgadraw --version", "whole process", "process_version", Measure::wall_ms, 0, "ms wall",
         "", 1.5},
        {"headless replay", "whole process, one file, 600 mixed records", "process_headless_replay",
         Measure::wall_ms, 3, "ms wall", "", 2},
        {"linked drawing", "whole process, 20 linked parts x 40 elements", "process_linked_drawing",
         Measure::wall_ms, 10, "ms wall"},
        {"start-up", "whole process, in an empty folder", empty_folder_start_up, Measure::wall_ms,
         0, "ms wall"},
        {"start-up, crowded folder", "same, 20,000 files; 1.2x the empty folder's",
         "process_start_up/files:20000", Measure::wall_ms, 0, "ms wall", "", 1.2,
         empty_folder_start_up},
        {"first frame", "under Xvfb, from the command to first present", "window_first_frame",
         Measure::wall_ms, 150, "ms wall"},
        {"whole process", "--headless, 3 linked files, --dump-png", "load_linked_drawing",
         Measure::wall_ms, 50, "ms wall"},
        {"whole process memory", "peak resident set of that run", "load_linked_drawing",
         Measure::counter, 20, "MiB", "peak_MiB"},
    };
    // Each size adds ten rows: time and memory of the load, then the same pair for each of the
    // four formats. The GIF size row comes right after the rows for 100 parts because its figure
    // belongs to that size.
    for (const int parts : {1, 100, 1000}) {
        const std::vector<Target> part_rows = linked_parts_rows(parts);
        rows.insert(rows.end(), part_rows.begin(), part_rows.end());
        if (parts == 100)
            rows.push_back({"export GIF size", "the animation file written",
                            "export_linked_parts/parts:100/format:2", Measure::counter, 2, "MiB",
                            "file_MiB"});
    }
    // For the idle rows the last field picks the result; the script's name is not looked up among
    // the benchmarks. The final row has no measurement here, and its test name is printed in the
    // target column.
    rows.insert(
        rows.end(),
        {
            {"export SVG size", "the drawing written", "export_linked_parts/parts:1000/format:1",
             Measure::counter, 0, "MiB", "file_MiB"},
            {"export HP-GL size", "the plot written", "export_linked_parts/parts:1000/format:3",
             Measure::counter, 0, "MiB", "file_MiB"},
            {"import photo", "12-megapixel JPEG to .BSC, palette and dither search",
             "import_photo/png:0", Measure::wall_ms, 1000, "ms wall"},
            {"import photo", "12-megapixel PNG to .BSC, palette and dither search",
             "import_photo/png:1", Measure::wall_ms, 1000, "ms wall"},
            {"import photo memory", "peak resident set of the JPEG run", "import_photo/png:0",
             Measure::counter, 0, "MiB", "peak_MiB"},
            {"import SVG", "10,000 elements to linked .PIC files", "import_svg", Measure::wall_ms,
             0, "ms wall"},
            {"idle", "window program waiting 10 s under Xvfb", "bench/idle_cpu.sh", Measure::idle,
             1, "% core", "start"},
            {"idle at a prompt", "same, a file prompt's cursor blinking", "bench/idle_cpu.sh",
             Measure::idle, 2, "% core", "prompt"},
            {"idle wake-ups", "window at its first screen, no blink", "bench/idle_cpu.sh",
             Measure::wake_ups, 1, "in 2 s", "start"},
            {"page idle", "page after its first key, all of chromium", "bench/page_idle_cpu.py",
             Measure::idle, 0, "% core", "page"},
            {"key to screen", "a changing key presented in the same pass", "video_pacing_test",
             Measure::test, 0, ""},
        });
    return rows;
}

// The value of a row, or false when it was not measured.
bool row_value(const Target& t, const std::map<std::string, Measured>& results,
               const IdleResults& idle, double& value, std::string& note) {
    if (t.measure == Measure::idle || t.measure == Measure::wake_ups) {
        const auto it = idle.find(t.counter);
        const IdleResult result =
            it == idle.end() ? IdleResult{false, 0, -1, "not run"} : it->second;
        note = result.note;
        value = t.measure == Measure::idle ? result.percent_of_core : result.wake_ups;
        // The processor share can be known while the wake-ups are still -1. The row then counts as
        // not measured, with a note of its own.
        if (t.measure == Measure::wake_ups && result.measured && value < 0) note = "not counted";
        return result.measured && value >= 0;
    }
    if (t.measure == Measure::counter) {
        // A counter row takes the largest value over the benchmark's cases.
        bool found = false;
        // A name fits when it equals the prefix or continues it with a slash: "fill_worst_case"
        // takes in "fill_worst_case/case:2" but would not take in "fill_worst_case_b".
        const std::string prefix = t.benchmark;
        for (const auto& [name, m] : results) {
            if (name != prefix && name.rfind(prefix + "/", 0) != 0) continue;
            const auto c = m.counters.find(t.counter);
            if (!m.present || c == m.counters.end()) continue;
            double v = c->second;
            // This counter is in bytes while its row is in KiB: 65,536 bytes become 64, to be set
            // against the limit of 128.
            if (t.counter == "seed_bytes") v /= 1024;
            // The first match is taken as it is, so the caller's starting value never enters the
            // maximum.
            value = found ? std::max(value, v) : v;
            found = true;
        }
        if (!found) note = "not run";
        return found;
    }
    const auto r = results.find(t.benchmark);
    if (r == results.end()) {
        note = "not run";
        return false;
    }
    // The collector makes an entry for a failed benchmark too, with only the error filled in. The
    // word "failed" at the start of the note is what print_target_table tests for, so the two must
    // change together.
    if (!r->second.present) {
        note = "failed: " + r->second.error;
        return false;
    }
    value = t.measure == Measure::wall_ms ? r->second.wall_ms : r->second.cpu_ms;
    return true;
}

// Each run of dashes is the column's width in row plus the two spaces around it: 24 + 2 = 26 for
// the first column. A change of width has to be made in both functions.
void rule() {
    std::printf(
        "+--------------------------+------------------------------------------------+"
        "----------------+--------------------------+--------+\n");
}

// The widths are minimums: printf pads shorter text but does not cut longer text, which would push
// the borders to the right.
void row(const std::string& what, const std::string& workload, const std::string& measured,
         const std::string& target, const char* verdict) {
    std::printf("| %-24s | %-46s | %14s | %24s | %-6s |\n", what.c_str(), workload.c_str(),
                measured.c_str(), target.c_str(), verdict);
}

// Three decimals below 10 and one from there on, so 0.2 reads "0.200 ms" and 150 reads "150.0 ms".
// Limits and measured values both pass through here and so look alike.
std::string with_unit(double value, const std::string& unit) {
    char text[64];
    std::snprintf(text, sizeof text, value < 10 ? "%.3f %s" : "%.1f %s", value, unit.c_str());
    return text;
}

// A time without a target, in microseconds where milliseconds would show only zeros.
std::string duration(double ms) {
    // For example, 0.0042 ms is printed as "4.200 us", where milliseconds would give "0.004 ms".
    return ms < 0.01 ? with_unit(ms * 1000, "us") : with_unit(ms, "ms");
}

// The row's limit (0: none, the row is shown only) and how the target reads. A target relative
// to a base (the floor unless named) is its multiple of the base's measured time, or the
// absolute limit where that is lower.
std::string target_text(const Target& t, const std::map<std::string, Measured>& results,
                        double& limit) {
    // The caller judges the row by this output, so each return below must leave in it the limit
    // that applies.
    limit = t.limit;
    if (t.floor_times == 0) return limit > 0 ? "<= " + with_unit(limit, t.unit) : "shown";
    char times[32];
    const bool of_floor = t.base.empty();
    std::snprintf(times, sizeof times, "%gx", t.floor_times);
    const auto floor = results.find(of_floor ? std::string(floor_benchmark) : t.base);
    // Without a measured base the multiple cannot become a number, so the text shows only the
    // factor, such as "<= 1.5x floor". The limit keeps the row's absolute value; where that is 0
    // there will be no verdict.
    if (floor == results.end() || !floor->second.present)
        return "<= " + std::string(times) + (of_floor ? " floor" : "");
    // A memory row is set against the base's own peak, a time row against its time.
    const auto counter = floor->second.counters.find(t.counter);
    const bool of_counter =
        t.measure == Measure::counter && counter != floor->second.counters.end();
    // An export row at 3x whose load took 40 ms gets a limit of 120 ms.
    const double relative = t.floor_times * (of_counter ? counter->second : floor->second.wall_ms);
    // The headless replay row has both 3 ms and 2x. With a floor of 1 ms the relative limit of 2
    // ms is lower and is used below; with a floor of 2 ms it would be 4 ms, so the absolute 3 ms
    // holds and is printed without the factor.
    if (limit > 0 && limit <= relative) return "<= " + with_unit(limit, t.unit);
    limit = relative;
    return "<= " + with_unit(limit, t.unit) + " (" + times + ")";
}

}  // namespace

// Runs the script for the given wait through the shell and picks the figures out of the lines it
// prints. The call blocks until the script closes its output.
IdleResult measure_idle(const std::string& wait) {
    const std::string bench = CGADRAW_BENCH_DIR;
    // The quotes keep paths with spaces in one piece. Error output is merged into the pipe, so it
    // is read and echoed with the rest.
    const std::string command =
        wait == "page"
            ? "python3 '" + bench + "/page_idle_cpu.py' '" + bench + "/../build/web/site' 10 2>&1"
            : "sh '" + bench + "/idle_cpu.sh' '" + CGADRAW_BINARY + "' 10 " + wait + " 2>&1";
    std::fprintf(stderr, "Measuring the idle %s at %s (about 15 s)...\n",
                 wait == "page" ? "page" : "window program", wait.c_str());
    // The deleter calls pclose on the way out, which also waits for the script to end. It is not
    // called for a null pointer, so the test below may return directly.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {false, 0, -1, "could not run the measurement"};
    // This stays the result if the script ends without printing a line that is recognized below.
    IdleResult result{false, 0, -1, "no result"};
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        // Echoed to standard error, so that standard output carries the table alone.
        std::fputs(line, stderr);
        double percent = 0, wake_ups = 0;
        // A wake-up count alone does not make the result a measured one; that takes the "idle cpu"
        // line with a number, and the two may come in either order.
        if (std::sscanf(line, "idle wake-ups: %lf", &wake_ups) == 1) {
            result.wake_ups = wake_ups;
        } else if (std::sscanf(line, "idle cpu: %lf%%", &percent) == 1) {
            result.measured = true;
            result.percent_of_core = percent;
            result.note.clear();
        } else if (std::string(line).rfind("idle cpu: skipped", 0) == 0) {
            std::string reason = line + 11;
            if (!reason.empty() && reason.back() == '\n') reason.pop_back();
            result = {false, 0, -1, reason};
        }
    }
    return result;
}

bool print_target_table(const std::map<std::string, Measured>& results,
                        const std::vector<std::string>& order, const IdleResults& idle) {
    bool all_ran = true;
    // Collects the names the rows refer to, so that the second part of the table can leave them
    // out.
    std::set<std::string> in_table;
    std::printf("\n");
    rule();
    row("what", "workload", "median", "target", "");
    rule();
    for (const Target& t : target_rows()) {
        // Done before the test rows are passed over, and whether or not a value is found, so that
        // a failed benchmark with a row is not listed twice.
        in_table.insert(t.benchmark);
        if (t.measure == Measure::test) {
            row(t.what, t.workload, "test", t.benchmark, "ctest");
            continue;
        }
        double value = 0;
        std::string note;
        double limit = 0;
        // Called before the value is looked up, so that a row without a measurement still shows
        // its target. It also sets the limit used for the verdict.
        const std::string target = target_text(t, results, limit);
        if (!row_value(t, results, idle, value, note)) {
            // A failure clears the result, while "not run" does not: a run narrowed by
            // --benchmark_filter can still succeed.
            if (note.rfind("failed", 0) == 0) all_ran = false;
            // The column holds 14 characters, so a longer note is cut: "failed: out of memory" is
            // shown as "failed: out of". The collector has already printed the full error message.
            row(t.what, t.workload, note.substr(0, 14), target, "-");
            continue;
        }
        const char* verdict = "";
        // A limit of 0 leaves the verdict blank, as the row is for information only.
        if (limit > 0) {
            const bool met = t.measure == Measure::idle || t.measure == Measure::wake_ups
                                 ? value < limit
                                 : value <= limit;
            verdict = met ? "met" : "MISSED";
        }
        row(t.what, t.workload, with_unit(value, t.unit), target, verdict);
    }
    rule();
    // Everything else measured, without a target of its own.
    bool others = false;
    // The map is sorted by name; order keeps the sequence in which the benchmarks were first
    // reported.
    for (const std::string& name : order) {
        if (in_table.count(name)) continue;
        others = true;
        // at() finds every name because the collector adds it to the order and to the map
        // together.
        const Measured& m = results.at(name);
        if (!m.present) all_ran = false;
        // These rows show processor time, with no row to say otherwise, and duration picks the
        // unit by size.
        row("", name.c_str(), m.present ? duration(m.cpu_ms) : "failed", "-", "");
    }
    if (others) rule();
    std::printf("medians of the repetitions; CPU time of one core unless marked wall\n");
    return all_ran;
}
