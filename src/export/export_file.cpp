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

constexpr int held_interrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Interrupts wait while the temporary file exists, so that none is ever left behind by one:
// the signal takes effect once the file is renamed into place or removed. An export that
// writes as it goes looks for one each time it writes, and removes its file then.
class InterruptsHeld {
  public:
    InterruptsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : held_interrupts) sigaddset(&held, signal);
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

bool export_to(const ExportSource& source, ExportFormat format, const ExportSettings& settings,
               ByteSink& out) {
    // An animation, a vector drawing and a plot fold the steps in as they are drawn; a
    // picture needs only the finished screen.
    switch (format) {
        case ExportFormat::png: {
            const std::optional<std::string> png =
                png_picture(trace_input(source, TraceDetail::picture), settings.raw);
            if (png) out.write(*png);
            return png.has_value();
        }
        case ExportFormat::svg:
            write_svg(source, out);
            return true;
        case ExportFormat::gif:
            write_gif_animation(source, settings.records_per_second, out);
            return true;
        case ExportFormat::hpgl:
            out.write(
                hpgl_plot([&](StepListener& listener) { return trace_input(source, listener); },
                          settings.plot));
            return true;
    }
    return false;
}

namespace {

// Bytes are gathered up to this many and then written, so that a file of many small pieces
// costs few writes and an interrupt is seen soon.
constexpr std::size_t gathered_most = 256 * 1024;

// A held interrupt waiting that will take effect: one the program was started ignoring (a
// background job's) is let go, as it would have been.
bool interrupt_pending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int signal : held_interrupts) {
        if (sigismember(&pending, signal) != 1) continue;
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        return true;
    }
    return false;
}

}  // namespace

// Interrupts are held from before the temporary file exists until it is renamed or removed.
struct ExportFile::Open {
    InterruptsHeld held;
    AtomicFile file;
    explicit Open(const fs::path& target) : file(target) {}
};

ExportFile::ExportFile(fs::path path) : path_(std::move(path)) {}

ExportFile::~ExportFile() = default;

void ExportFile::open() {
    const fs::path target = written_target(path_);
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw ExportWriteError("is a folder");
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
        throw ExportWriteError("is not a regular file");
    try {
        refuse_if_read_only(target);
    } catch (const Fault&) {
        throw ExportWriteError("is read-only: you may not write it, so it was not replaced");
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    try {
        // What an export killed part-way left in this folder goes first.
        clear_leftovers(folder);
        open_ = std::make_unique<Open>(folder / target.filename());
    } catch (const Fault& fault) {
        throw ExportWriteError(fault_message(fault.code));
    }
}

void ExportFile::write(std::string_view bytes) {
    gathered_ += bytes;
    if (gathered_.size() >= gathered_most) pass_on();
}

void ExportFile::pass_on() {
    if (!open_) open();
    try {
        Disk::InjectedFault none;
        open_->file.write(gathered_.data(), gathered_.size(), none);
    } catch (const Fault& fault) {
        throw ExportWriteError(fault_message(fault.code));
    }
    gathered_.clear();
    if (interrupt_pending()) {
        // The temporary file goes, then the interrupt takes effect.
        open_.reset();
        throw ExportWriteError("interrupted");
    }
}

void ExportFile::finish() {
    pass_on();
    try {
        open_->file.commit();
    } catch (const Fault& fault) {
        throw ExportWriteError(fault_message(fault.code));
    }
    open_.reset();
}

std::optional<std::string> write_whole_file(const fs::path& path, const std::string& bytes) {
    try {
        ExportFile file(path);
        file.write(bytes);
        file.finish();
    } catch (const ExportWriteError& e) {
        return e.what();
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
    ExportFile file(output);
    try {
        if (!export_to(source, *format, settings, file))
            return report(output, "cannot be made", exit_failed);
        file.finish();
    } catch (const ExportInputError& e) {
        return report(source.input, e.what(), exit_failed);
    } catch (const ExportWriteError& e) {
        return report(output, e.what(), exit_failed);
    }
    return exit_written;
}
