/*
 * Carries a command line through to an exit status. host_main parses and checks the options, works
 * out the home folders and then does a single job, the first that applies of export, share link,
 * import, headless run and window. The headless job reads and parses its key script before
 * run_program builds the machine, starts the program and writes the dumps. Failures caught on the
 * way become a message on standard error and a status other than the normal one.
 */
#include "host/host_main.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "dispatch/dispatch.h"
#include "export/export_file.h"
#include "host/data_folder.h"
#include "host/headless_host.h"
#include "host/help_text.h"
#include "host/key_script.h"
#include "host/share_link.h"
#include "import/import_file.h"
#include "platform/disk_io.h"
#include "platform/machine.h"
#include "platform/render.h"
#include "platform/screen_image.h"

namespace fs = std::filesystem;

namespace {

int usage_error(const std::string& message) {
    std::cerr << "cgadraw: " << message << "\n" << host_usage;
    return exit_usage;
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Buffered text may fail to reach the disk only when it is flushed, so the file is closed
    // before its state is tested. A file that could not be opened also gives false here.
    out.close();
    return static_cast<bool>(out);
}

// Writes the dumps asked for; false (with a message) when one cannot be written.
bool write_dumps(const HostOptions& options, const Machine& machine, const HeadlessHost* host) {
    // A failed dump does not stop the others: each is tried, and a single failure makes the result
    // false.
    bool ok = true;
    auto report = [&](const std::string& path) {
        std::cerr << "cgadraw: cannot write \"" << path << "\"\n";
        ok = false;
    };
    if (!options.dump_bsc.empty()) {
        const std::vector<std::uint8_t> image =
            screen_image_file(machine.adapter.memory, 0, display_memory_size);
        if (!write_file(options.dump_bsc, std::string(image.begin(), image.end())))
            report(options.dump_bsc);
    }
    if (!options.dump_png.empty() &&
        !write_png(options.dump_png.c_str(), render_video(machine.adapter, true)))
        report(options.dump_png);
    // Only the headless host keeps a log of tones, so with a null host nothing is written.
    if (!options.sound_log.empty() && host) {
        std::string log;
        for (const std::string& line : host->sound_log()) log += line + "\n";
        if (!write_file(options.sound_log, log)) report(options.sound_log);
    }
    return ok;
}

}  // namespace

int run_program(Host& host, const HostOptions& options, const HomeFolders& home,
                const HeadlessHost* headless) {
    // Declared before the program so that it outlives it; the dumps read its adapter after the run
    // has ended.
    Machine machine;
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    // Drive A is the current folder unless the options map it.
    if (!options.drives.count('A')) machine.disk.map_drive('A', current);
    for (const auto& [letter, folder] : options.drives)
        machine.disk.map_drive(letter, fs::absolute(folder, ec));
    machine.disk.set_home(home);
    auto program = std::make_unique<Program>(host, machine);
    std::optional<RecoveryCopy> recovery;
    // Without a state option there is no recovery copy, and start_up gets a null pointer.
    if (options.state)
        recovery = claim_recovery_copy(
            fs::absolute(*options.state, ec),
            [](const std::string& line) { std::cerr << "cgadraw: " << line << "\n"; });
    int status = exit_normal;
    // A run may end by exception. RunEnded leaves the status normal and the recovery copy in
    // place, while a Fault or another standard exception sets the fault status. Each is caught
    // here, so the dumps below are still written after it.
    try {
        start_up(*program, recovery ? &*recovery : nullptr, options.open_name);
    } catch (const RunEnded&) {
    } catch (const ProgramEnded&) {
        // The exit question answered: nothing is left to recover. An exit that a close
        // request forced (a second close while it asked) keeps the copy.
        if (recovery && !machine.close_requested) discard_recovery_copy(*recovery);
    } catch (const Fault& fault) {
        std::cerr << fault_message(fault.code);
        // A where of 0 means no place to report.
        if (fault.where != 0) std::cerr << " in " << fault.where;
        std::cerr << "\n";
        status = exit_fault;
    } catch (const std::exception& e) {
        std::cerr << "cgadraw: internal error: " << e.what() << "\n";
        status = exit_fault;
    }
    // A failed dump decides the status, even after a fault.
    if (!write_dumps(options, machine, headless)) status = exit_usage;
    return status;
}

namespace {

// Far beyond any real script (a million keys is the parser's limit), so a runaway file or pipe
// cannot take all memory.
constexpr std::size_t max_script_bytes = 64 << 20;

// The whole stream, or nothing when it is longer than the limit.
std::optional<std::string> read_all(std::istream& in) {
    std::string text;
    char chunk[1 << 16];
    // The last, short read reports failure although it delivered bytes, so gcount decides. For
    // 70000 bytes the first pass takes 65536, the second 4464, and the third finds nothing and
    // ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so memory use passes the limit by one chunk at most.
        if (text.size() > max_script_bytes) return std::nullopt;
    }
    return text;
}

int run_headless(const HostOptions& options, const HomeFolders& home) {
    // Stays empty only when the script is too long; a file that cannot be read returns earlier,
    // and an empty script is a present but empty string.
    std::optional<std::string> script;
    if (options.keys_file == "-") {
        script = read_all(std::cin);
    } else {
        // Only a regular file: a FIFO or a device named here would hold the start for ever.
        try {
            // Asks for one byte more than the limit, which tells a script of exactly the limit,
            // accepted, from a longer one.
            const std::vector<std::uint8_t> bytes =
                open_regular_file(options.keys_file)
                    .read_up_to(max_script_bytes + 1, fault_not_found);
            if (bytes.size() <= max_script_bytes) script.emplace(bytes.begin(), bytes.end());
        } catch (const Fault&) {
            return usage_error("cannot read key script \"" + options.keys_file +
                               "\" (it must be a regular file)");
        }
    }
    if (!script) return usage_error("key script " + options.keys_file + " is too large");
    std::vector<std::string> keys;
    try {
        keys = parse_key_script(*script);
    } catch (const KeyScriptError& e) {
        std::cerr << "cgadraw: key script " << options.keys_file << ": " << e.what() << "\n";
        return exit_usage;
    }
    HeadlessHost host(std::move(keys));
    // The host is passed twice: as the program's host, and as the source of the sound log for the
    // dumps.
    return run_program(host, options, home, &host);
}

}  // namespace

namespace {

// The page's address for the drawing; without --base the page beside the link's user.
int print_share_link(const HostOptions& options) {
    try {
        std::cout << share_link(options.share_file, options.share_base.value_or("index.html"))
                  << "\n";
    } catch (const ShareError& e) {
        std::cerr << "cgadraw: " << e.what() << "\n";
        return exit_fault;
    }
    return exit_normal;
}

// No window and no start-up: the input replayed on a PC of its own and written out.
int run_export(const HostOptions& options, const HomeFolders& home) {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    ExportSource source;
    source.input = options.export_input;
    source.mode = options.export_mode;
    // Set first so that an A among the options replaces it in the loop below. Relative folders are
    // made absolute, as in run_program.
    source.drives['A'] = current;
    for (const auto& [letter, folder] : options.drives)
        source.drives[letter] = fs::absolute(folder, ec);
    source.home = home;
    return export_drawing(source, options.export_output,
                          {options.raw, options.records_per_second, options.plot});
}

}  // namespace

int host_main(int argc, char** argv, WindowRun run_window, const fs::path& installed_data) {
    HostOptions options;
    try {
        options = parse_host_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionError& e) {
        return usage_error(e.what());
    }
    // Help and version are answered before the folder checks, so they work even beside a drive or
    // home option that would be refused.
    if (options.show_help) {
        std::cout << "cgadraw: a keyboard-driven drawing program on an emulated colour graphics "
                     "adapter.\n"
                  << host_usage << host_help;
        return exit_normal;
    }
    if (options.show_version) {
        std::cout << "cgadraw " << CGADRAW_VERSION << "\n";
        return exit_normal;
    }
    // Checked before any job starts, so a mistyped folder ends with a usage error before anything
    // is written.
    for (const auto& [letter, folder] : options.drives)
        if (!fs::is_directory(folder))
            return usage_error(std::string("drive ") + letter + ": \"" + folder.string() +
                               "\" is not a folder");
    if (options.home && !fs::is_directory(*options.home))
        return usage_error("home \"" + options.home->string() + "\" is not a folder");
    if (!options.open_file.empty()) {
        if (!fs::is_regular_file(options.open_file))
            return usage_error("cannot open \"" + options.open_file.string() + "\": no such file");
        // The folder of the opened file becomes drive A, replacing any folder already mapped
        // there. The path is made absolute first because a bare name such as ONE.PIC has an empty
        // parent path.
        options.drives['A'] = fs::absolute(options.open_file).parent_path();
    }
    std::error_code ec;
    const HomeFolders home =
        home_folders(options.home, fs::current_path(ec),
                     data_folder_candidates(running_executable(), installed_data));
    // The order of these tests decides which job runs when several options are set; the window is
    // what remains when none of them applies.
    if (!options.export_input.empty()) return run_export(options, home);
    if (!options.share_file.empty()) return print_share_link(options);
    // Import shares the output and mode options with export, so the export names here are intended
    // for both.
    if (!options.import_input.empty())
        return import_file({options.import_input, options.export_output, options.export_mode,
                            options.dither, options.palette, options.background});
    if (options.headless) return run_headless(options, home);
    return run_window(options, home, argv);
}
