// The numbered files of the disk: open, items in and out, end of file, close.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/disk.h"
#include "platform/disk_open_file.h"
#include "platform/fault.h"
#include "platform/save_journal.h"

namespace {

constexpr std::uint8_t end_mark = 0x1A;
constexpr std::size_t record_size = 128;

// A file is read in blocks this large, so most files are read whole in one call and even a
// huge one holds only this much memory.
constexpr std::size_t read_block = 64 * 1024;

// Byte access with the 0x1A byte as the end of the data.

// A block no longer than what is left of the file, and one byte more so that the read meets
// its end: a small file takes a small buffer, which costs less to clear. A file that grew
// since it was opened is read on in whole blocks.
std::size_t next_block_size(const Disk::OpenFile& file) {
    const std::size_t size = file.input->size_at_open();
    if (file.read_so_far > size) return read_block;
    return std::min(read_block, size - file.read_so_far + 1);
}

// The next block of the file into the buffer; false at the host's end of the file. A file
// longer than any the program writes is no file of its kind: its reading stops there, so a
// huge or sparse file costs no more time than that.
bool refill(Disk::OpenFile& file) {
    file.buffered.clear();
    file.next = 0;
    if (file.host_ended) return false;
    if (file.read_so_far > Disk::longest_input) {
        file.input_ended = true;
        throw Fault{fault_bad_file_mode, 0};
    }
    // One byte past the limit tells a file of exactly the limit from a longer one.
    const std::size_t size =
        std::min(next_block_size(file), Disk::longest_input + 1 - file.read_so_far);
    file.buffered.resize(size);
    std::size_t got = 0;
    try {
        got = file.input->read(file.buffered.data(), size, fault_media_error);
    } catch (const Fault&) {
        file.buffered.clear();
        file.input_ended = true;
        throw;
    }
    file.buffered.resize(got);
    file.read_so_far += got;
    file.host_ended = got < size;
    return got > 0;
}

// At the end of the buffer: the next block, or the end of the data.
int peek_byte_after_buffer(Disk::OpenFile& file) {
    if (file.input_ended) return EOF;
    if (file.next == file.buffered.size() && !refill(file)) {
        file.input_ended = true;
        return EOF;
    }
    const int c = file.buffered[file.next];
    if (c == end_mark) {
        file.input_ended = true;
        return EOF;
    }
    return c;
}

// Most bytes come straight from the buffer; the end mark and the buffer's end go the long way.
inline int peek_byte(Disk::OpenFile& file) {
    if (file.next < file.buffered.size() && file.buffered[file.next] != end_mark)
        return file.buffered[file.next];
    return peek_byte_after_buffer(file);
}

int next_byte(Disk::OpenFile& file) {
    const int c = peek_byte(file);
    if (c != EOF) ++file.next;
    return c;
}

bool is_line_end(int c) {
    return c == '\r' || c == '\n';
}

using Bytes = const unsigned char*;

// Where a quoted text stops in from..to: its closing quote, the end mark, or `to`. Files are
// mostly quoted texts: the C library's byte search finds their ends fastest.
Bytes quoted_stop(Bytes from, Bytes to) {
    if (from == to) return to;
    auto quote = static_cast<Bytes>(std::memchr(from, '"', static_cast<std::size_t>(to - from)));
    if (quote == nullptr) quote = to;
    const auto mark =
        static_cast<Bytes>(std::memchr(from, end_mark, static_cast<std::size_t>(quote - from)));
    return mark != nullptr ? mark : quote;
}

// Where an unquoted item stops: a comma, a line end, the end mark, or `to`.
Bytes plain_stop(Bytes from, Bytes to) {
    while (from != to && *from != ',' && !is_line_end(*from) && *from != end_mark) ++from;
    return from;
}

// Takes the item's bytes up to where `find_stop` stops, and gives that byte (read) or EOF. A
// stretch within the buffer is kept in one piece, as long files are mostly such stretches.
int take_until_stop(Disk::OpenFile& file, Bytes (*find_stop)(Bytes, Bytes), std::string& item,
                    std::size_t max_length) {
    for (;;) {
        const Bytes start = file.buffered.data() + file.next;
        const Bytes end = file.buffered.data() + file.buffered.size();
        const Bytes stop = find_stop(start, end);
        const std::size_t length = static_cast<std::size_t>(stop - start);
        if (length > 0 && item.size() < max_length)
            item.append(reinterpret_cast<const char*>(start),
                        std::min(length, max_length - item.size()));
        file.next += length;
        if (stop != end) return next_byte(file);
        if (peek_byte(file) == EOF) return EOF;  // the buffer refilled, or the data ended
    }
}

// After an item: up to and including the comma or the line end (CR, LF or CR LF).
void skip_to_separator(Disk::OpenFile& file) {
    for (int c = next_byte(file); c != EOF; c = next_byte(file)) {
        if (c == ',') return;
        if (c == '\r') {
            if (peek_byte(file) == '\n') next_byte(file);
            return;
        }
        if (c == '\n') return;
    }
}

// The end mark, then filler to the end of the 128-byte record; then the data goes to the disk.
void finish_output(Disk::OpenFile& file, Disk::InjectedFault& injected, const DiskStep& step) {
    const std::size_t length = file.output->written() + 1;
    const std::size_t padded = (length + record_size - 1) / record_size * record_size;
    const std::string tail(padded - file.output->written(), static_cast<char>(end_mark));
    step("write");
    file.output->write(tail.data(), tail.size(), injected);
    step("flush");
    file.output->flush_to_disk();
}

}  // namespace

Disk::OpenFile& Disk::file(int number) const {
    if (number < 1 || number >= static_cast<int>(files_.size()) || !files_[number])
        throw Fault{fault_bad_file_number, 0};
    return *files_[number];
}

void Disk::open(int number, std::string_view name, FileMode mode) {
    if (number < 1 || number >= static_cast<int>(files_.size()))
        throw Fault{fault_bad_file_number, 0};
    if (files_[number]) throw Fault{fault_already_open, 0};
    auto opened = std::make_unique<OpenFile>();
    opened->mode = mode;
    if (mode == FileMode::input) {
        opened->path = find_existing(name);
    } else {
        opened->path = output_path(name);
    }
    // One file is open once while it is being written.
    for (const auto& other : files_) {
        if (other && other->path == opened->path &&
            (mode == FileMode::output || other->mode == FileMode::output))
            throw Fault{fault_already_open, 0};
    }
    if (mode == FileMode::input) {
        opened->input.emplace(open_for_reading(opened->path, opened->path.parent_path()));
    } else {
        refuse_if_read_only(opened->path);
        opened->output.emplace(opened->path);
    }
    files_[number] = std::move(opened);
}

std::string Disk::read_item(int number, std::size_t max_length) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::input) throw Fault{fault_bad_file_mode, 0};
    int c = next_byte(f);
    while (c == ' ' || c == '\t' || is_line_end(c)) c = next_byte(f);
    if (c == EOF) throw Fault{fault_input_past_end, 0};
    std::string item;
    if (c == '"') {
        c = take_until_stop(f, quoted_stop, item, max_length);
        if (c == '"') {
            while (peek_byte(f) == ' ') next_byte(f);
            skip_to_separator(f);
        }
        return item;
    }
    if (c != ',' && !is_line_end(c)) {
        if (max_length > 0) item += static_cast<char>(c);
        c = take_until_stop(f, plain_stop, item, max_length);
    }
    if (c == '\r' && peek_byte(f) == '\n') next_byte(f);
    const std::size_t last = item.find_last_not_of(" \t");
    item.resize(last == std::string::npos ? 0 : last + 1);
    return item;
}

void Disk::write_item(int number, std::string_view text) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::output) throw Fault{fault_bad_file_mode, 0};
    if (f.failed_code != 0) throw Fault{f.failed_code, 0};
    std::string line;
    line.reserve(text.size() + 4);
    line += '"';
    line += text;
    line += "\"\r\n";
    try {
        step_("write");
        f.output->write(line.data(), line.size(), injected_);
    } catch (const Fault& fault) {
        f.failed_code = fault.code;
        throw;
    }
}

bool Disk::end_of_file(int number) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::input) throw Fault{fault_bad_file_mode, 0};
    return peek_byte(f) == EOF;
}

void Disk::close(int number) {
    if (number < 1 || number >= static_cast<int>(files_.size()))
        throw Fault{fault_bad_file_number, 0};
    std::unique_ptr<OpenFile> closing = std::move(files_[number]);
    if (!closing || closing->mode != FileMode::output) return;
    if (closing->failed_code != 0) return;  // never completed: the old file stays
    finish_output(*closing, injected_, step_);
    replace_together({&*closing->output}, step_);
    files_changed();
}

void Disk::close_all() {
    // Every file is closed even when one fails. Files written together replace their old
    // files as one unit: each is on the disk before the first replaces its old one, and when
    // one fails (or a kill stops the renames) none replaces its old file for good.
    std::vector<std::unique_ptr<OpenFile>> outputs;
    for (auto& file : files_) {
        if (file && file->mode == FileMode::output) outputs.push_back(std::move(file));
        file.reset();
    }
    for (auto& output : outputs) {
        // A file whose write failed was reported then; it and its companions are discarded.
        if (output->failed_code != 0) return;
        finish_output(*output, injected_, step_);  // a fault discards every unfinished file
    }
    std::vector<AtomicFile*> files;
    files.reserve(outputs.size());
    for (auto& output : outputs) files.push_back(&*output->output);
    if (!files.empty()) replace_together(files, step_);
    if (!outputs.empty()) files_changed();
}

void Disk::discard_all() {
    for (auto& file : files_) file.reset();
}
