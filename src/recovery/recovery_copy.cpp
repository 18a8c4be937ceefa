// The recovery copy as a file: a first line that marks it, the display mode and link count,
// the name of the drawing, then the lines of the vector file the lists would save as (its
// header holding the colours in force).
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/disk_io.h"
#include "platform/fault.h"
#include "platform/number_text.h"
#include "recovery/recovery.h"
#include "recovery/recovery_file.h"
#include "vector/vector_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* mark = "cgadraw recovery copy";

bool nothing_drawn(const Session& s) {
    const Session fresh;
    return s.lists.command_list == fresh.lists.command_list && s.lists.text_list == fresh.lists.text_list;
}

// One line per entry: the lists hold printable text, so only a stray control character could
// break the line structure.
std::string as_line(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return text + "\n";
}

std::string recovery_text(const Session& s) {
    if (nothing_drawn(s)) return {};
    Session saved = s;
    refresh_list_header(saved);  // the colours in force, as a save would record them
    std::string text = as_line(mark);
    text += as_line(number_text(s.display.mode) + number_text(s.lists.link_count));
    text += as_line(s.lists.vector_file_name);
    for (const std::string& line : file_lines(saved)) text += as_line(line);
    return text;
}

}  // namespace

RecoveryCopy recovery_copy_in(const fs::path& folder) { return {folder / "unsaved-drawing", {}}; }

void keep_recovery_copy(const Session& s, RecoveryCopy& copy) {
    const std::string text = recovery_text(s);
    if (text == copy.written) return;
    if (text.empty()) {
        discard_recovery_copy(copy);
        return;
    }
    try {
        std::error_code ignored;
        fs::create_directories(copy.file.parent_path(), ignored);
        AtomicFile out(copy.file);
        Disk::InjectedFault none;
        out.write(text.data(), text.size(), none);
        out.commit();
        copy.written = text;
    } catch (const Fault&) {
        // No room or no folder: the drawing goes on, and the next record tries again.
    }
}

void discard_recovery_copy(RecoveryCopy& copy) {
    std::error_code ignored;
    fs::remove(copy.file, ignored);
    copy.written.clear();
}

std::optional<RecoveredDrawing> read_recovery_copy(const RecoveryCopy& copy) {
    std::ifstream in(copy.file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != mark) return std::nullopt;
    RecoveredDrawing drawing;
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream numbers(line);
    if (!(numbers >> drawing.display_mode >> drawing.link_count)) return std::nullopt;
    if (!std::getline(in, drawing.vector_file_name)) return std::nullopt;
    // No more lines than a vector file the lists can fill: a damaged copy cannot grow.
    constexpr std::size_t most_lines = 210;
    while (drawing.lines.size() < most_lines && std::getline(in, line))
        drawing.lines.push_back(line.substr(0, 254));
    if (drawing.lines.empty()) return std::nullopt;
    return drawing;
}
