// The recovery copy as a file: a first line that marks it, the display mode, the link count and
// the file the drawing came from, the name of the drawing, then the lines of the vector file
// the lists would save as (its header holding the colours in force).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/disk_io.h"
#include "platform/fault.h"
#include "platform/number_text.h"
#include "platform/save_journal.h"
#include "recovery/recovery.h"
#include "recovery/recovery_file.h"
#include "vector/vector_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* mark = "cgadraw recovery copy";
constexpr const char* main_copy = "unsaved-drawing";
constexpr int most_runs = 9;  // copies beside the main one: unsaved-drawing-2 .. -9
// Far more than the lists can fill (about 40 KB): a longer file is no copy.
constexpr std::size_t longest_copy = 256 * 1024;

bool nothing_drawn(const Session& s) {
    const Session fresh;
    return s.lists.command_list == fresh.lists.command_list &&
           s.lists.text_list == fresh.lists.text_list;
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
    const std::vector<std::string> lines = lines_to_save(s);
    // What a save or load put on the disk is not unsaved.
    if (!s.lists.file_on_disk.empty() && lines == s.lists.lines_on_disk) return {};
    std::string numbers = number_text(static_cast<float>(s.display.mode)) +
                          number_text(static_cast<float>(s.lists.link_count));
    if (!s.lists.file_on_disk.empty()) numbers += " " + s.lists.file_on_disk;
    std::string text = as_line(mark) + as_line(numbers) + as_line(s.lists.vector_file_name);
    for (const std::string& line : lines) text += as_line(line);
    return text;
}

std::shared_ptr<void> holding(int fd) {
    return std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
}

// The lock at `path`, taken without waiting; nothing while another run holds it. Where no
// lock can be taken at all, none is needed: the copy is kept as if alone.
std::optional<std::shared_ptr<void>> try_lock(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) return std::shared_ptr<void>();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return std::nullopt;
    }
    return holding(fd);
}

fs::path copy_beside(const fs::path& folder, int run) {
    return folder / (std::string(main_copy) + "-" + std::to_string(run));
}

fs::path lock_of(const fs::path& copy) {
    return copy.string() + ".lock";
}

bool entry_exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

RecoveryCopy claim_recovery_copy(const fs::path& folder,
                                 std::function<void(const std::string&)> tell) {
    RecoveryCopy copy;
    copy.tell = std::move(tell);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (auto hold = try_lock(folder, O_RDONLY | O_DIRECTORY)) {
        clear_leftovers(folder);
        copy.file = folder / main_copy;
        copy.hold = *hold;
        copy.holds_folder = true;
        return copy;
    }
    const std::string told = "another cgadraw is running with the recovery copy in " +
                             folder.string() + ": this one keeps ";
    for (int run = 2; run <= most_runs; ++run) {
        const fs::path beside = copy_beside(folder, run);
        if (auto hold = try_lock(lock_of(beside), O_RDWR | O_CREAT)) {
            copy.file = beside;
            copy.hold = *hold;
            copy.tell(told + "its own beside it, " + beside.filename().string());
            return copy;
        }
    }
    copy.tell(told + "none");
    return copy;
}

std::vector<LeftCopy> copies_left_beside(const RecoveryCopy& copy) {
    std::vector<LeftCopy> left;
    if (!copy.holds_folder) return left;
    for (int run = 2; run <= most_runs; ++run) {
        const fs::path beside = copy_beside(copy.file.parent_path(), run);
        if (!entry_exists(beside)) continue;
        if (auto hold = try_lock(lock_of(beside), O_RDWR)) left.push_back({beside, *hold});
    }
    return left;
}

void keep_recovery_copy(const Session& s, RecoveryCopy& copy) {
    if (copy.file.empty()) return;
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
        copy.failing = false;
        copy.changed();
    } catch (const Fault& fault) {
        // No room or no folder: the drawing goes on, and the next change tries again.
        if (!copy.failing)
            copy.tell("the recovery copy cannot be written in " + copy.file.parent_path().string() +
                      " (" + fault_message(fault.code) +
                      "): the drawing is not kept for recovery until it can be");
        copy.failing = true;
    }
}

void discard_recovery_copy(RecoveryCopy& copy) {
    if (copy.file.empty()) return;
    std::error_code ignored;
    const bool removed = fs::remove(copy.file, ignored);
    copy.written.clear();  // before the host hears of it: it sees the copy as it now is
    if (removed) copy.changed();
}

std::optional<RecoveredDrawing> read_recovery_copy(const fs::path& file, const RecoveryCopy& copy) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = open_for_reading(file, file.parent_path())
                    .read_up_to(longest_copy + 1, fault_not_found);
    } catch (const Fault&) {
        if (entry_exists(file))
            copy.tell(file.string() +
                      " is no recovery copy (not a regular file): it is left as it is");
        return std::nullopt;
    }
    if (bytes.size() > longest_copy) {
        copy.tell(file.string() + " is too long for a recovery copy: it is left as it is");
        return std::nullopt;
    }
    RecoveredDrawing drawing;
    drawing.text.assign(bytes.begin(), bytes.end());
    std::istringstream in(drawing.text);
    std::string line;
    if (!std::getline(in, line) || line != mark) return std::nullopt;
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream numbers(line);
    if (!(numbers >> drawing.display_mode >> drawing.link_count)) return std::nullopt;
    numbers >> drawing.came_from;  // none in a copy of a drawing never saved or loaded
    if (!std::getline(in, drawing.vector_file_name)) return std::nullopt;
    // No more lines than a vector file the lists can fill: a damaged copy cannot grow.
    constexpr std::size_t most_lines = 210;
    while (drawing.lines.size() < most_lines && std::getline(in, line))
        drawing.lines.push_back(line.substr(0, 254));
    if (drawing.lines.empty()) return std::nullopt;
    return drawing;
}
