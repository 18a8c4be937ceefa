// The export command line's work: read, replay, convert, write atomically.
#include "export/export_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <iostream>

#include "export/exporters.h"
#include "platform/fault.h"
#include "platform/save_journal.h"

namespace fs = std::filesystem;

namespace {

constexpr int exit_written = 0;
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

}  // namespace

int report(const fs::path& file, const std::string& reason, int status) {
    std::cerr << "cgadraw: " << file << ": " << reason << "\n";
    return status;
}

namespace {

// The file a name leads to: a link is written through, so the link stays and its target is
// replaced in the target's own folder.
fs::path written_target(const fs::path& output) {
    fs::path target = output;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Interrupts wait while the temporary file exists, so that none is ever left behind by one:
// the signal takes effect once the file is renamed into place or removed.
class InterruptsHeld {
  public:
    InterruptsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

  private:
    sigset_t before_{};
};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<ExportFormat> export_format(const fs::path& output) {
    const std::string ext = lower(output.extension().string());
    if (ext == ".png") return ExportFormat::png;
    if (ext == ".svg") return ExportFormat::svg;
    if (ext == ".gif") return ExportFormat::gif;
    if (ext == ".plt") return ExportFormat::hpgl;
    return std::nullopt;
}

std::optional<std::string> export_bytes(const ExportSource& source, ExportFormat format,
                                        const ExportSettings& settings) {
    // An animation, a vector drawing and a plot fold the steps in as they are drawn; a
    // picture needs only the finished screen.
    switch (format) {
        case ExportFormat::png:
            return png_picture(trace_input(source, TraceDetail::picture), settings.raw);
        case ExportFormat::svg:
            return svg_document(source);
        case ExportFormat::gif:
            return gif_animation(source, settings.records_per_second);
        case ExportFormat::hpgl:
            return hpgl_plot([&](StepListener& listener) { return trace_input(source, listener); },
                             settings.plot);
    }
    return std::nullopt;
}

std::optional<std::string> write_whole_file(const fs::path& path, const std::string& bytes) {
    const fs::path target = written_target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return "is a folder";
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec)) return "is not a regular file";
    try {
        refuse_if_read_only(target);
    } catch (const Fault&) {
        return "is read-only: you may not write it, so it was not replaced";
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    try {
        // What an export killed part-way left in this folder goes first.
        clear_leftovers(folder);
        const InterruptsHeld held;
        AtomicFile out(folder / target.filename());
        Disk::InjectedFault none;
        out.write(bytes.data(), bytes.size(), none);
        out.commit();
    } catch (const Fault& fault) {
        return fault_message(fault.code);
    }
    return std::nullopt;
}

int export_drawing(const ExportSource& source, const fs::path& output,
                   const ExportSettings& settings) {
    const std::optional<ExportFormat> format = export_format(output);
    if (!format)
        return report(output, "unknown output format (the name ends in .png, .svg, .gif or .plt)",
                      exit_usage);
    std::error_code ec;
    if (fs::is_directory(output, ec)) return report(output, "is a folder", exit_failed);
    std::optional<std::string> bytes;
    try {
        bytes = export_bytes(source, *format, settings);
    } catch (const ExportInputError& e) {
        return report(source.input, e.what(), exit_failed);
    }
    if (!bytes) return report(output, "cannot be made", exit_failed);
    if (const std::optional<std::string> error = write_whole_file(output, *bytes))
        return report(output, *error, exit_failed);
    return exit_written;
}
