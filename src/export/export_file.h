#pragma once
// `cgadraw --export IN --to OUT`: the format by OUT's extension, written whole or not at all.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "export/drawing_trace.h"

// One line on standard error naming the file and the reason; returns `status`.
int report(const std::filesystem::path& file, const std::string& reason, int status);

enum class ExportFormat { png, svg, gif, hpgl };

// By the extension, in any case: .png, .svg, .gif, .plt.
std::optional<ExportFormat> export_format(const std::filesystem::path& output);

struct ExportSettings {
    bool raw = false;            // PNG: one pixel per emulated pixel
    int records_per_second = 0;  // GIF pace (0: its own choice)
};

// Writes the export to `path`; false when it could not be written.
bool write_export(const DrawingTrace& trace, ExportFormat format, const ExportSettings& settings,
                  const std::string& path);

// `write` fills a new file beside the target, which is then renamed into place: an error
// leaves no partial file and any old file as it was. Returns the reason on failure.
std::optional<std::string> write_whole_file(const std::filesystem::path& path,
                                            const std::function<bool(const std::string&)>& write);

// The whole conversion; the process exit status: 0 written, 1 input unreadable or output not
// written, 2 an output format it does not know. Messages go to standard error.
int export_drawing(const ExportSource& source, const std::filesystem::path& output,
                   const ExportSettings& settings);
