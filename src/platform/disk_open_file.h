#pragma once
// One numbered file of the disk: an input stream, or output collected in a temporary file.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/disk.h"
#include "platform/disk_io.h"

struct Disk::OpenFile {
    FileMode mode = FileMode::input;
    std::filesystem::path path;      // the file as the host names it
    std::optional<InputFile> input;  // read in large blocks into `buffered`
    std::size_t read_so_far = 0;     // bytes of the file read into `buffered` so far
    bool host_ended = false;         // a read came back short: the host's end of the file
    std::vector<unsigned char> buffered;
    std::size_t next = 0;      // the next byte of `buffered` to read
    bool input_ended = false;  // the 0x1A byte or the host's end was reached
    std::optional<AtomicFile> output;
    int failed_code = 0;  // output that failed part-way is never completed

    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() = default;
};
