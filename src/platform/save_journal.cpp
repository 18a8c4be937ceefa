#include "platform/save_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/fault.h"

namespace fs = std::filesystem;

namespace {

// A journal being written or carried out forward, and one whose save is being undone.
constexpr std::string_view forward_prefix = ".cgadraw-journal-";
constexpr std::string_view backward_prefix = ".cgadraw-rollback-";
constexpr std::string_view first_line = "cgadraw journal";
constexpr std::string_view last_line = "end";
constexpr std::size_t longest_journal = 64 * 1024;
// In a journal, a part whose old file could not be kept under a second name.
constexpr std::string_view not_kept = "-";

struct Part {
    std::string temporary;  // names in the folder
    std::string target;
    std::string backup;  // empty: there was no old file
};

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool entry_exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Every name a journal gives stays a plain name in its own folder.
bool is_plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string journal_text(const std::vector<Part>& parts) {
    std::string text = std::string(first_line) + "\n";
    for (const Part& part : parts)
        text += part.temporary + "\t" + part.target + "\t" + part.backup + "\n";
    return text + std::string(last_line) + "\n";
}

// The parts of a complete journal; nothing when it was never finished or is no journal.
std::optional<std::vector<Part>> parse_journal(const std::string& text) {
    std::vector<Part> parts;
    std::size_t at = 0;
    auto next_line = [&]() -> std::optional<std::string> {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        std::string line = text.substr(at, end - at);
        at = end + 1;
        return line;
    };
    if (next_line() != std::string(first_line)) return std::nullopt;
    for (;;) {
        const std::optional<std::string> line = next_line();
        if (!line) return std::nullopt;
        if (*line == last_line) return at == text.size() ? std::optional(parts) : std::nullopt;
        const std::size_t tab1 = line->find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line->find('\t', tab1 + 1);
        if (tab2 == std::string::npos) return std::nullopt;
        Part part{line->substr(0, tab1), line->substr(tab1 + 1, tab2 - tab1 - 1),
                  line->substr(tab2 + 1)};
        const bool backup_ok = part.backup.empty() || part.backup == not_kept ||
                               (is_backup_name(part.backup) && is_plain_name(part.backup));
        if (!is_temporary_name(part.temporary) || !is_plain_name(part.temporary) ||
            !is_plain_name(part.target) || !backup_ok)
            return std::nullopt;
        parts.push_back(std::move(part));
    }
}

bool has_backup(const Part& part) {
    return !part.backup.empty() && part.backup != not_kept;
}

// Every part still waiting is renamed into place; the old files kept go.
void roll_forward(const fs::path& folder, const std::vector<Part>& parts) {
    for (const Part& part : parts) {
        if (entry_exists(folder / part.temporary))
            std::rename((folder / part.temporary).c_str(), (folder / part.target).c_str());
    }
    sync_folder(folder);
    for (const Part& part : parts)
        if (has_backup(part)) ::unlink((folder / part.backup).c_str());
}

// Every part goes back to its old file (or to no file where there was none); the new files go.
void roll_back(const fs::path& folder, const std::vector<Part>& parts) {
    for (const Part& part : parts) {
        const fs::path target = folder / part.target;
        if (has_backup(part)) {
            // When the part was never renamed the two names are one file, and the rename
            // leaves both: the kept name goes below.
            if (entry_exists(folder / part.backup))
                std::rename((folder / part.backup).c_str(), target.c_str());
            ::unlink((folder / part.backup).c_str());
        } else if (part.backup.empty() && !entry_exists(folder / part.temporary)) {
            ::unlink(target.c_str());  // the part had been renamed in where no file was
        }
        ::unlink((folder / part.temporary).c_str());
    }
    sync_folder(folder);
}

// The journal of a save in progress: created locked, so that another run's sweep leaves it
// and the parts it names alone until it is gone.
class Journal {
  public:
    explicit Journal(const fs::path& folder) : folder_(folder) {
        std::string pattern = (folder / forward_prefix).string() + "XXXXXX";
        fd_ = create_locked_file(pattern);
        path_ = pattern;
    }
    ~Journal() {
        if (fd_ >= 0) ::close(fd_);
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Complete and on the disk: from here a kill is rolled forward.
    void write(const std::string& text, const DiskStep& step) {
        step("journal");
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) raise_host_error(errno, fault_not_ready);
            done += static_cast<std::size_t>(n);
        }
        step("flush");
        if (::fsync(fd_) != 0) raise_host_error(errno, fault_not_ready);
        sync_folder(folder_);
    }
    // The save is undone from here, also when a kill interrupts the undoing.
    void turn_back() {
        const std::string name = path_.filename().string();
        const fs::path backward =
            folder_ / (std::string(backward_prefix) + name.substr(forward_prefix.size()));
        if (std::rename(path_.c_str(), backward.c_str()) == 0) path_ = backward;
        sync_folder(folder_);
    }
    void remove() {
        ::unlink(path_.c_str());
        sync_folder(folder_);
    }

  private:
    fs::path folder_;
    fs::path path_;
    int fd_ = -1;
};

}  // namespace

void replace_together(const std::vector<AtomicFile*>& files, const DiskStep& step) {
    bool one_folder = true;
    for (const AtomicFile* file : files)
        one_folder =
            one_folder && file->target().parent_path() == files.front()->target().parent_path();
    if (files.size() < 2 || !one_folder) {
        for (AtomicFile* file : files) {
            step("rename");
            file->replace();
        }
        return;
    }
    const fs::path folder = files.front()->target().parent_path();
    Journal journal(folder);
    std::vector<Part> parts;
    std::size_t renamed = 0;
    try {
        for (const AtomicFile* file : files) {
            Part part{
                file->temporary().filename().string(), file->target().filename().string(), {}};
            if (entry_exists(file->target())) {
                // The old file keeps a second name, so that a failed rename can put it back.
                step("keep old");
                part.backup = backup_name(part.temporary);
                if (::link(file->target().c_str(), (folder / part.backup).c_str()) != 0)
                    part.backup = not_kept;  // a disk without links: the checks at open must do
            }
            parts.push_back(std::move(part));
        }
        journal.write(journal_text(parts), step);
        for (; renamed < files.size(); ++renamed) {
            step("rename");
            files[renamed]->replace();
        }
        step("journal done");
    } catch (const Fault&) {
        // Turned back first: a kill while undoing goes on undoing at the next use.
        journal.turn_back();
        roll_back(folder, parts);
        for (AtomicFile* file : files) file->discard();
        journal.remove();
        throw;
    }
    for (const Part& part : parts)
        if (has_backup(part)) ::unlink((folder / part.backup).c_str());
    journal.remove();
}

namespace {

// A journal no running save holds, read whole; nothing while its save runs.
std::optional<std::string> unheld_journal(const fs::path& path, bool& held) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            held = true;
        } else {
            text.emplace();
            char block[4096];
            ssize_t n = 0;
            while (text->size() < longest_journal && (n = ::read(fd, block, sizeof block)) > 0)
                text->append(block, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

// Removes the file when no running save holds it.
void remove_unheld(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

std::vector<std::string> hidden_names(const fs::path& folder) {
    std::vector<std::string> names;
    // Read with the C library's own folder calls: a run pays this on each drive's first use.
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing))
        if (entry->d_name[0] == '.') names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

}  // namespace

void clear_leftovers(const fs::path& folder) {
    const std::vector<std::string> names = hidden_names(folder);
    bool save_running = false;
    for (const std::string& name : names) {
        const bool forward = starts_with(name, forward_prefix);
        if (!forward && !starts_with(name, backward_prefix)) continue;
        const fs::path path = folder / name;
        const std::optional<std::string> text = unheld_journal(path, save_running);
        if (!text) continue;
        const std::optional<std::vector<Part>> parts = parse_journal(*text);
        // A journal never finished was written before any rename: its save is undone.
        if (parts && forward)
            roll_forward(folder, *parts);
        else if (parts)
            roll_back(folder, *parts);
        ::unlink(path.c_str());
        sync_folder(folder);
    }
    for (const std::string& name : names) {
        // A running save may still need its old files.
        if (is_temporary_name(name) || (is_backup_name(name) && !save_running))
            remove_unheld(folder / name);
    }
}
