#pragma once
// `cgadraw --export IN --to OUT`: the format by OUT's extension, written whole or not at all.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The input's bytes in the format, written to `out` as they are made; false when they cannot
// be made. ExportInputError when the input cannot be read.
bool export_to(const ExportSource& source, ExportFormat format, const ExportSettings& settings,
               ByteSink& out);

// The file an export writes, made as its bytes come and renamed into place once whole: an
// error or an interrupt leaves no partial file and any old file as it was. A link is written
// through to its target, whose permissions the new file keeps; a file the user may not write
// is refused. Nothing is made before the first bytes, so an input that cannot be read leaves
// the folder alone.
class ExportFile : public ByteSink {
  public:
    explicit ExportFile(std::filesystem::path path);
    ~ExportFile() override;
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // ExportWriteError when the file cannot be written.
    void write(std::string_view bytes) override;
    // Flushed to the disk, then renamed into place.
    void finish();

  private:
    void open();
    void pass_on();  // the gathered bytes to the file

    struct Open;
    std::filesystem::path path_;
    std::unique_ptr<Open> open_;
    std::string gathered_;
};

// Why an export's file could not be written, as the message says it.
struct ExportWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `bytes` as a whole file, the way ExportFile writes; the reason on failure.
std::optional<std::string> write_whole_file(const std::filesystem::path& path,
                                            const std::string& bytes);

// The whole conversion; the process exit status: 0 written, 1 input unreadable or output not
// written, 2 an output format it does not know. Messages go to standard error.
int export_drawing(const ExportSource& source, const std::filesystem::path& output,
                   const ExportSettings& settings);
