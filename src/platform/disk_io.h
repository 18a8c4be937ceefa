#pragma once
// Host file access for the disk: host errors as fault codes, and files written whole into a
// temporary file that replaces the old one only when complete.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/disk.h"

// The fault for a host error number; `missing` is the code for "no such file or folder".
int fault_for_error(int error_number, int missing);
[[noreturn]] void raise_host_error(int error_number, int missing);

// The host path of the regular file in the folder whose 8.3 name is `name` (upper case),
// matched without regard to case; the exact upper-case spelling wins over other spellings.
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder,
                                                    std::string_view name);

// Fault 70 when the file exists and its permissions allow no writing: a save would otherwise
// rename a new file over it (and root could write it anyway), a delete would remove it.
void refuse_if_read_only(const std::filesystem::path& path);

class AtomicFile {
public:
    // Creates the temporary file in the folder of `target` (faults as the host reports them).
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();  // an uncommitted file is discarded, the old one stays as it was
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends bytes; an injected fault strikes once its byte count would be passed.
    void write(const void* data, std::size_t size, const Disk::InjectedFault& injected);
    // Flushes to the disk and renames the temporary file over the target.
    void commit();
    void discard();
    std::size_t written() const { return written_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* stream_ = nullptr;
    std::size_t written_ = 0;
};
