#pragma once
// Host file access for the disk: host errors as fault codes, and files written whole into a
// temporary file that replaces the old one only when complete.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disk.h"

// The fault for a host error number; `missing` is the code for "no such file or folder".
int fault_for_error(int error_number, int missing);
[[noreturn]] void raise_host_error(int error_number, int missing);

// The host path of the regular file in the folder whose 8.3 name is `name` (upper case),
// matched without regard to case; the exact upper-case spelling wins over other spellings.
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder,
                                                    std::string_view name);

// A file open for reading, read straight from its descriptor (the callers read in large
// blocks, so a stdio buffer would only add calls).
class InputFile {
  public:
    InputFile(int fd, std::size_t size_at_open) : fd_(fd), size_at_open_(size_at_open) {}
    InputFile(InputFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), size_at_open_(other.size_at_open_) {}
    InputFile& operator=(InputFile&&) = delete;
    ~InputFile();

    // Up to `size` bytes; fewer only at the end of the file. A host error raises its fault
    // (`missing` for a vanished file).
    std::size_t read(void* data, std::size_t size, int missing);
    // The file from here on, at most `most` bytes of it (ask one more to tell a longer file).
    std::vector<std::uint8_t> read_up_to(std::size_t most, int missing);
    std::size_t size_at_open() const { return size_at_open_; }

  private:
    int fd_;
    std::size_t size_at_open_;
};

// Opens a file found in `folder` for reading. Only a regular file that lies inside the folder,
// links followed, is a file: a FIFO, a device, a folder or a link leading out of the folder is
// no file (53). The open never blocks, whatever stands at the path.
InputFile open_for_reading(const std::filesystem::path& path, const std::filesystem::path& folder);

// Opens a regular file anywhere for reading, links followed; anything else is no file (53).
// The open never blocks.
InputFile open_regular_file(const std::filesystem::path& path);

// True when `path` names a regular file inside `folder` once every link is followed.
bool is_file_inside(const std::filesystem::path& path, const std::filesystem::path& folder);

// Temporary files are named after their target (".NAME.EXT.cgadraw-XXXXXX", a pattern for
// mkstemp); only names of that form are ever swept.
std::string temporary_pattern(const std::filesystem::path& target);
bool is_temporary_name(std::string_view name);
// The old file of a linked save's part, kept (as a second name) until every part is in place.
std::string backup_name(std::string_view temporary);
bool is_backup_name(std::string_view name);

// Creates a new file from a mkstemp pattern (which becomes its name), locked before any
// other run can find it unlocked; the lock lasts until the descriptor is closed. Tests run
// `before_lock` between the creation and the lock, where another run's sweep may strike.
int create_locked_file(std::string& pattern, const std::function<void()>& before_lock = {});

// The folder's entries (new names, removed names) reach the disk.
void sync_folder(const std::filesystem::path& folder);

// Fault 70 when a save could not replace what stands at the name: a file whose permissions
// allow no writing (root could write it anyway), or a folder, FIFO or device. A delete
// refuses the same.
void refuse_if_read_only(const std::filesystem::path& path);

class AtomicFile {
  public:
    // Creates the temporary file in the folder of `target` (faults as the host reports them).
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();  // an uncommitted file is discarded, the old one stays as it was
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends bytes; an injected fault strikes once its bytes are used up.
    void write(const void* data, std::size_t size, Disk::InjectedFault& injected);
    // Flushes to the disk; then replace() renames the temporary file over the target. Several
    // files flushed first and replaced afterwards change together or not at all.
    void flush_to_disk();
    void replace();
    void commit() {
        flush_to_disk();
        replace();
    }
    void discard();
    std::size_t written() const { return written_; }
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temp_; }

  private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* stream_ = nullptr;
    std::size_t written_ = 0;
};
