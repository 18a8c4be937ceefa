/*
 * Gathers a drawing with the parts it links to, and converts such a set of files to and from one
 * packed string. linked_drawing follows the chain from file to file, pack_shared_files joins the
 * result, and base64url turns bytes into text fit for an address. unpack_shared_files reverses the
 * packing but treats its input as unchecked: names, lengths, duplicates and totals are all tested.
 * Both directions keep to the same limits on parts and bytes, and report failures as ShareError.
 */
#include "host/share_link.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "platform/dos_name.h"

namespace fs = std::filesystem;

namespace {

// A list's link element is its 101st line; the deformation line follows the list, and the
// text records follow "TEXT".
constexpr std::size_t link_line = 100;

std::string read_whole(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw ShareError(path.string() + ": no such file");
    // The size is checked before reading, so an oversized file is never loaded. If the size cannot
    // be found, file_size returns the largest value and the file is refused here too.
    if (fs::file_size(path, ec) > most_shared_bytes)
        throw ShareError(path.string() + ": larger than a link carries");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw ShareError(path.string() + ": could not be read");
    return bytes;
}

// The part a file links to: its link element, when the list part holds one.
std::string link_of(std::string_view bytes) {
    // These are views into the caller's bytes, so the link is copied into a string on return.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == "TEXT") break;
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    // The last line before the text is the deformation line, not an element.
    if (lines.size() < link_line + 2) return "";
    // Elements 0 to 100 and the deformation line make 102 lines, the least that can hold a link.
    // An empty element returns "" as well, which ends the chain.
    return std::string(lines[link_line]);
}

// The folder's file of this 8.3 name, as the disk finds it (case aside).
std::optional<fs::path> file_in(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty iteration, so the part
    // counts as missing instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const auto found = dos_name_of_host_file(entry.path().filename().string());
        if (found && *found == name && entry.is_regular_file(ec)) return entry.path();
    }
    return std::nullopt;
}

// Returns the name as dos_name gives it, or throws. Refusing control characters also keeps line
// feeds out of names, which the packed form relies on to find where a name ends.
std::string plain_name(std::string_view name, std::string_view where) {
    const auto checked = dos_name(name);
    bool ascii = checked.has_value();
    if (checked)
        for (unsigned char c : *checked) ascii = ascii && c >= ' ' && c < 0x7F;
    if (!ascii) throw ShareError(std::string(where) + " names no plain 8.3 file");
    return *checked;
}

}  // namespace

std::vector<SharedFile> linked_drawing(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::vector<SharedFile> files;
    files.push_back({plain_name(file.filename().string(), file.string()), read_whole(file)});
    std::set<std::string> taken = {files.front().name};
    std::size_t total = files.front().bytes.size();
    // Each round reads the link of the file added last, so the files stay in chain order with the
    // drawing's first part in front.
    for (std::string link = link_of(files.back().bytes); !link.empty();
         link = link_of(files.back().bytes)) {
        if (link.find(':') != std::string::npos)
            throw ShareError(files.back().name + " links to " + link + ", outside its folder");
        const std::string name = plain_name(link, files.back().name + "'s link");
        if (taken.count(name)) break;  // a chain that comes back to itself ends, as a load does
        const std::optional<fs::path> path = file_in(folder, name);
        if (!path) break;  // a load stops at a missing part too
        if (files.size() >= most_shared_files) throw ShareError("more parts than a link carries");
        files.push_back({name, read_whole(*path)});
        taken.insert(name);
        total += files.back().bytes.size();
        // read_whole limits each file by itself; this limits their sum.
        if (total > most_shared_bytes) throw ShareError("larger than a link carries");
    }
    return files;
}

// The length in front of the bytes lets a file hold line feeds or anything else without escaping:
// A.PIC with the bytes "abc" becomes "A.PIC", "3" and "abc", with a line feed after the first two.
std::string pack_shared_files(const std::vector<SharedFile>& files) {
    std::string packed;
    for (const SharedFile& f : files)
        packed += f.name + "\n" + std::to_string(f.bytes.size()) + "\n" + f.bytes;
    return packed;
}

std::vector<SharedFile> unpack_shared_files(std::string_view packed) {
    std::vector<SharedFile> files;
    std::set<std::string> taken;
    std::size_t total = 0;
    while (!packed.empty()) {
        const std::size_t name_end = packed.find('\n');
        if (name_end == std::string_view::npos) throw ShareError("a file without its length");
        const std::string name = plain_name(packed.substr(0, name_end), "the link");
        if (!taken.insert(name).second) throw ShareError("the link holds " + name + " twice");
        packed.remove_prefix(name_end + 1);
        const std::size_t length_end = packed.find('\n');
        std::size_t length = 0;
        // Without a line feed the range is empty, so from_chars fails and the test below throws.
        const char* end = packed.data() + (length_end == std::string_view::npos ? 0 : length_end);
        auto [stop, error] = std::from_chars(packed.data(), end, length);
        // The order matters: length_end is known to be a real position before it is subtracted, so
        // the room left cannot wrap below zero. stop != end refuses trailing characters, as in
        // "12x".
        if (length_end == std::string_view::npos || length_end == 0 || error != std::errc() ||
            stop != end || length > packed.size() - length_end - 1)
            throw ShareError("the length of " + name + " does not fit the link");
        packed.remove_prefix(length_end + 1);
        total += length;
        // The count needs its own limit because empty files add nothing to the total.
        if (files.size() >= most_shared_files || total > most_shared_bytes)
            throw ShareError("more than a link carries");
        files.push_back({name, std::string(packed.substr(0, length))});
        packed.remove_prefix(length);
    }
    if (files.empty()) throw ShareError("the link holds no file");
    return files;
}

std::string base64url(std::string_view bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // Missing bytes count as zero, and the unsigned char cast keeps bytes from 0x80 up from
        // spreading sign bits over the group.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes give n + 1 digits and no padding. The single byte "M" (0x4D) makes the group
        // 0x4D0000, whose top six-bit values 19 and 16 are written "TQ".
        for (std::size_t k = 0; k <= n; ++k) out += digits[(group >> (18 - 6 * k)) & 0x3F];
    }
    return out;
}
