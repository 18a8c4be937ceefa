// The export command line's work: read, replay, convert, write atomically.
#include "export/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "export/exporters.h"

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

std::optional<ExportFormat> export_format(const fs::path& output) {
    std::string ext = output.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return ExportFormat::png;
    if (ext == ".svg") return ExportFormat::svg;
    if (ext == ".gif") return ExportFormat::gif;
    if (ext == ".plt") return ExportFormat::hpgl;
    return std::nullopt;
}

bool write_export(const DrawingTrace& trace, ExportFormat format, const ExportSettings& settings,
                  const std::string& path) {
    std::string bytes;
    switch (format) {
        case ExportFormat::png:
            return write_png_picture(trace, settings.raw, path);
        case ExportFormat::svg:
            bytes = svg_document(trace);
            break;
        case ExportFormat::gif:
            bytes = gif_animation(trace, settings.records_per_second);
            break;
        case ExportFormat::hpgl:
            bytes = hpgl_plot(trace);
            break;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::string> write_whole_file(const fs::path& path,
                                            const std::function<bool(const std::string&)>& write) {
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return std::string(std::strerror(errno));
    // The new file gets the permissions a plain new file would have.
    const mode_t mask = umask(0);
    umask(mask);
    const bool opened = fchmod(fd, 0666 & ~mask) == 0;
    close(fd);
    std::optional<std::string> error;
    errno = 0;
    if (!opened || !write(temporary)) {
        error = errno != 0 ? std::strerror(errno) : "cannot be written";
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
    }
    if (error) unlink(temporary.c_str());
    return error;
}

int export_drawing(const ExportSource& source, const fs::path& output, const ExportSettings& settings) {
    const std::optional<ExportFormat> format = export_format(output);
    if (!format) return report(output, "unknown output format (the name ends in .png, .svg, .gif or .plt)", exit_usage);
    std::error_code ec;
    if (fs::is_directory(output, ec)) return report(output, "is a folder", exit_failed);
    DrawingTrace trace;
    try {
        trace = trace_input(source);
    } catch (const ExportInputError& e) {
        return report(source.input, e.what(), exit_failed);
    }
    std::optional<std::string> error;
    try {
        error = write_whole_file(output, [&](const std::string& path) {
            return write_export(trace, *format, settings, path);
        });
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    if (error) return report(output, *error, exit_failed);
    return exit_written;
}
