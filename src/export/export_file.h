#pragma once
// `cgadraw --export IN --to OUT`: the format by OUT's extension, written whole or not at all.
#include <filesystem>
#include <optional>
#include <string>

#include "export/drawing_trace.h"
#include "export/exporters.h"

// One line on standard error naming the file and the reason; returns `status`.
int report(const std::filesystem::path& file, const std::string& reason, int status);

enum class ExportFormat { png, svg, gif, hpgl };

// By the extension, in any case: .png, .svg, .gif, .plt.
std::optional<ExportFormat> export_format(const std::filesystem::path& output);

struct ExportSettings {
    bool raw = false;            // PNG: one pixel per emulated pixel
    int records_per_second = 0;  // GIF pace (0: its own choice)
    PlotSettings plot;           // HP-GL: paper and plotter
};

// The input's bytes in the format; none when they cannot be made. ExportInputError when the
// input cannot be read.
std::optional<std::string> export_bytes(const ExportSource& source, ExportFormat format,
                                        const ExportSettings& settings);

// Writes `bytes` to a new file beside the target, flushed to the disk, then renamed into
// place: an error or an interrupt leaves no partial file and any old file as it was. A link is
// written through to its target, whose permissions the new file keeps; a file the user may
// not write is refused. Returns the reason on failure.
std::optional<std::string> write_whole_file(const std::filesystem::path& path,
                                            const std::string& bytes);

// The whole conversion; the process exit status: 0 written, 1 input unreadable or output not
// written, 2 an output format it does not know. Messages go to standard error.
int export_drawing(const ExportSource& source, const std::filesystem::path& output,
                   const ExportSettings& settings);
