#include "platform/disk_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fault.h"

int fault_for_error(int error_number, int missing) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return 61;     // Disk full
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return 70;   // Disk Write Protect
        case ENOENT:
        case ENOTDIR: return missing;
        case EMFILE:
        case ENFILE: return 67;    // Too many files
        case EIO: return 72;       // Disk Media Error
        case ENAMETOOLONG: return 64;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: return 71;  // Disk not Ready
        default: return 57;         // Device I/O Error
    }
}

void raise_host_error(int error_number, int missing) {
    throw Fault{fault_for_error(error_number, missing), 0};
}

void refuse_if_read_only(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    const bool no_write_bits = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (no_write_bits || ::access(path.c_str(), W_OK) != 0) throw Fault{70, 0};
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    std::string pattern = (target_.parent_path() / ("." + target_.filename().string())).string();
    pattern += ".partXXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) raise_host_error(errno, 71);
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
        raise_host_error(error, 71);
    }
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(const void* data, std::size_t size, const Disk::InjectedFault& injected) {
    if (stream_ == nullptr) throw Fault{52, 0};
    std::size_t allowed = size;
    const bool strikes = injected.code != 0 && written_ + size > injected.after_bytes;
    if (strikes) allowed = injected.after_bytes > written_ ? injected.after_bytes - written_ : 0;
    if (allowed > 0 && std::fwrite(data, 1, allowed, stream_) != allowed) {
        raise_host_error(errno, 71);
    }
    written_ += allowed;
    if (strikes) throw Fault{injected.code, 0};
}

void AtomicFile::commit() {
    if (stream_ == nullptr) throw Fault{52, 0};
    int error = 0;
    if (std::fflush(stream_) != 0 || ::fsync(::fileno(stream_)) != 0) error = errno;
    if (std::fclose(stream_) != 0 && error == 0) error = errno;
    stream_ = nullptr;
    if (error == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        discard();
        raise_host_error(error, 71);
    }
    temp_.clear();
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
