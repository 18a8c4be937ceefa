#include "platform/disk_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/fault.h"

namespace fs = std::filesystem;

namespace {

// A temporary file is ".NAME.EXT" + this + six characters mkstemp picks: a name no 8.3 list
// shows, and one no user would give a file of their own.
constexpr std::string_view temporary_mark = ".cgadraw-";
constexpr std::size_t temporary_unique = 6;
// The old file kept beside a linked save's part until every part is in place.
constexpr std::string_view backup_mark = ".old";

bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Inside means directly in the folder: a file in a subfolder is no file of the drive.
bool lies_inside(const fs::path& real, const fs::path& real_folder) {
    return real.parent_path() == real_folder && !real.filename().empty();
}

// Where an open descriptor really is: the kernel's own name for it, so that a link swapped
// after a check cannot lead the read elsewhere.
std::optional<fs::path> opened_path(int fd) {
    std::error_code error;
    fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error) return std::nullopt;
    return real;
}

}  // namespace

bool is_file_inside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error || !fs::is_regular_file(real, error)) return false;
    const fs::path real_folder = fs::canonical(folder, error);
    return !error && lies_inside(real, real_folder);
}

namespace {

// A name directly in `folder` that is no link: the entry itself is what opens, so it lies
// inside the folder without asking the kernel where the descriptor leads.
bool is_plain_entry_of(const fs::path& path, const fs::path& folder) {
    const fs::path name = path.filename();
    return !name.empty() && name != "." && name != ".." && path.parent_path() == folder;
}

}  // namespace

namespace {

// Reads from a regular file wait for the disk as usual. The open set no other status flag
// F_SETFL can change, so clearing them all clears just O_NONBLOCK.
InputFile regular_file_or_refused(int fd, bool usable, const struct stat& info) {
    if (!usable || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        throw Fault{fault_not_found, 0};
    }
    return InputFile{fd, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))};
}

constexpr int reading_flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

}  // namespace

InputFile open_for_reading(const fs::path& path, const fs::path& folder) {
    const bool direct = is_plain_entry_of(path, folder);
    int fd = direct ? ::open(path.c_str(), reading_flags | O_NOFOLLOW) : -1;
    const bool checked_inside = fd >= 0;
    // A link (or a name not directly in the folder) opens followed and is then checked.
    if (fd < 0 && (!direct || errno == ELOOP)) fd = ::open(path.c_str(), reading_flags);
    if (fd < 0) raise_host_error(errno, fault_not_found);
    struct stat info {};
    bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (usable && !checked_inside) {
        std::error_code error;
        const fs::path real_folder = fs::canonical(folder, error);
        const auto real = opened_path(fd);
        usable = !error && lies_inside(real ? *real : fs::canonical(path, error), real_folder);
    }
    return regular_file_or_refused(fd, usable, info);
}

InputFile open_regular_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), reading_flags);
    if (fd < 0) raise_host_error(errno, fault_not_found);
    struct stat info {};
    const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    return regular_file_or_refused(fd, usable, info);
}

std::vector<std::uint8_t> InputFile::read_up_to(std::size_t most, int missing) {
    // Sized by the file's length, one byte over to see its end in the first read; a file that
    // grew since is read on, up to `most`.
    std::size_t want = std::min(most, size_at_open_ + 1);
    std::vector<std::uint8_t> bytes;
    std::size_t got = 0;
    while (true) {
        bytes.resize(want);
        got += read(bytes.data() + got, want - got, missing);
        if (got < want || want == most) break;
        want = std::min(most, 2 * want);
    }
    bytes.resize(got);
    return bytes;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::read(void* data, std::size_t size, int missing) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(data) + got, size - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (got > 0) break;  // what was read counts; the error comes with the next read
            raise_host_error(errno, missing);
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

std::string temporary_pattern(const fs::path& target) {
    return (target.parent_path() / ("." + target.filename().string())).string() +
           std::string(temporary_mark) + std::string(temporary_unique, 'X');
}

bool is_temporary_name(std::string_view name) {
    const std::size_t least = 2 + temporary_mark.size() + temporary_unique;
    if (name.size() < least || name[0] != '.') return false;
    const std::string_view unique = name.substr(name.size() - temporary_unique);
    const std::size_t mark_at = name.size() - temporary_unique - temporary_mark.size();
    return name.substr(mark_at, temporary_mark.size()) == temporary_mark &&
           std::all_of(unique.begin(), unique.end(), is_name_character);
}

std::string backup_name(std::string_view temporary) {
    return std::string(temporary) + std::string(backup_mark);
}

bool is_backup_name(std::string_view name) {
    return name.size() > backup_mark.size() &&
           name.substr(name.size() - backup_mark.size()) == backup_mark &&
           is_temporary_name(name.substr(0, name.size() - backup_mark.size()));
}

void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int fault_for_error(int error_number, int missing) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return fault_disk_full;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return fault_write_protect;
        case ENOENT:
        case ENOTDIR:
            return missing;
        case EMFILE:
        case ENFILE:
            return fault_too_many_files;
        case EIO:
            return fault_media_error;
        case ENAMETOOLONG:
            return fault_bad_name;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return fault_not_ready;
        default:
            return fault_device_io;
    }
}

void raise_host_error(int error_number, int missing) {
    throw Fault{fault_for_error(error_number, missing), 0};
}

void refuse_if_read_only(const std::filesystem::path& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return;
    // A folder (or a device, a FIFO) at the name is no file a save could replace.
    if (!S_ISREG(entry.st_mode) && !S_ISLNK(entry.st_mode)) throw Fault{fault_write_protect, 0};
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    const bool no_write_bits = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (no_write_bits || ::access(path.c_str(), W_OK) != 0) throw Fault{fault_write_protect, 0};
}

int create_locked_file(std::string& pattern, const std::function<void()>& before_lock) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) raise_host_error(errno, fault_not_ready);
        if (before_lock) before_lock();
        ::flock(fd, LOCK_EX);
        // Another run's sweep may have taken the file between its creation and the lock:
        // then its name no longer leads to this file, and a new one is made.
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            pattern = std::move(name);
            return fd;
        }
        ::close(fd);
    }
    throw Fault{fault_not_ready, 0};
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    std::string pattern = temporary_pattern(target_);
    // Locked from before anyone can find it until it is closed: a sweep leaves it alone.
    const int fd = create_locked_file(pattern);
    temp_ = pattern;
    // mkstemp makes a private file; give it the permissions of the file it replaces, or those
    // a new file would have.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int error = errno;
        ::close(fd);
        discard();
        raise_host_error(error, fault_not_ready);
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::write(const void* data, std::size_t size, Disk::InjectedFault& injected) {
    if (stream_ == nullptr) throw Fault{fault_bad_file_number, 0};
    std::size_t allowed = size;
    const bool strikes = injected.code != 0 && size > injected.after_bytes;
    if (injected.code != 0) {
        allowed = strikes ? injected.after_bytes : size;
        injected.after_bytes -= allowed;
    }
    if (allowed > 0 && std::fwrite(data, 1, allowed, stream_) != allowed) {
        raise_host_error(errno, fault_not_ready);
    }
    written_ += allowed;
    if (strikes) throw Fault{injected.code, 0};
}

void AtomicFile::flush_to_disk() {
    if (stream_ == nullptr) throw Fault{fault_bad_file_number, 0};
    if (std::fflush(stream_) != 0 || ::fsync(::fileno(stream_)) != 0) {
        const int error = errno;
        discard();
        raise_host_error(error, fault_not_ready);
    }
}

void AtomicFile::replace() {
    if (stream_ == nullptr) throw Fault{fault_bad_file_number, 0};
    int error = 0;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        discard();
        raise_host_error(error, fault_not_ready);
    }
    temp_.clear();
    std::fclose(stream_);  // its data is on the disk already; the lock goes with it
    stream_ = nullptr;
    // The folder's own entry for the new name reaches the disk too.
    sync_folder(target_.parent_path());
}

void AtomicFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
        temp_.clear();
    }
}
