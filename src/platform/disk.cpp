/*
 * Turns DOS-style names into host paths and does the work on whole files: listing, deleting,
 * reading and writing. A name is split into drive and rest, checked, then looked up in the drive's
 * folder or the home folders, and failures leave as Fault. Without a drive prefix, lookups search
 * the home folders in order, but a save goes to the first one only. Deleting and writing refuse a
 * path that a numbered file in files_ holds open, and report through files_changed() once the
 * change is complete.
 */
#include "platform/disk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>

#include "platform/disk_open_file.h"
#include "platform/dos_name.h"
#include "platform/fault.h"
#include "platform/save_journal.h"

namespace fs = std::filesystem;

namespace {

// Splits "A:NAME" into its drive letter (0 for none) and the rest.
std::pair<char, std::string_view> split_drive(std::string_view name) {
    // Only a colon in second place marks a drive: "1:X" faults here, while "AB:X" passes whole to
    // the name check. The returned view points into the caller's text.
    if (name.size() >= 2 && name[1] == ':') {
        const char letter = name[0];
        if (letter >= 'a' && letter <= 'z')
            return {static_cast<char>(letter - 'a' + 'A'), name.substr(2)};
        if (letter >= 'A' && letter <= 'Z') return {letter, name.substr(2)};
        throw Fault{fault_bad_name, 0};
    }
    return {0, name};
}

// The error_code overload makes a missing or unreadable folder a plain false instead of an
// exception.
bool is_folder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

// The 8.3 names of the regular files in a folder, each with its host path. A link counts only
// when it leads to a regular file inside the folder. A host name that differs only in case
// from an upper-case one gives way to it.
std::vector<std::pair<std::string, fs::path>> folder_names(const fs::path& folder) {
    std::vector<std::pair<std::string, fs::path>> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) raise_host_error(error.value(), fault_not_ready);
    for (const fs::directory_entry& entry : it) {
        std::error_code type_error;
        // Links are asked about first because is_regular_file follows them and would accept one
        // leading out of the folder.
        const bool usable = entry.is_symlink(type_error) ? is_file_inside(entry.path(), folder)
                                                         : entry.is_regular_file(type_error);
        if (!usable) continue;
        const auto name = dos_name_of_host_file(entry.path().filename().string());
        if (!name) continue;
        names.emplace_back(*name, entry.path());
    }
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        // The exact upper-case spelling first, then the host names in order.
        const bool a_exact = a.second.filename() == host_file_name(a.first);
        const bool b_exact = b.second.filename() == host_file_name(b.first);
        if (a_exact != b_exact) return a_exact;
        return a.second < b.second;
    });
    // unique keeps the first of each run of equal names, so the sort order above decides which
    // host file wins: of "ONE.PIC" and "one.pic", the first.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                names.end());
    return names;
}

}  // namespace

std::optional<fs::path> find_in_folder(const fs::path& folder, std::string_view name) {
    // The exact upper-case spelling wins over any other, so where it names a usable file the
    // folder need not be read.
    const std::string host = host_file_name(name);
    // The shortcut is taken only when the host spelling maps back to this very name; otherwise the
    // scan below decides.
    if (dos_name_of_host_file(host) == name) {
        const fs::path exact = folder / host;
        std::error_code error;
        // symlink_status does not follow a link, so a link is seen as one and gets the inside
        // check.
        const fs::file_status status = fs::symlink_status(exact, error);
        const bool usable = !error && (fs::is_symlink(status) ? is_file_inside(exact, folder)
                                                              : fs::is_regular_file(status));
        if (usable) return exact;
    }
    for (const auto& [dos, path] : folder_names(folder)) {
        if (dos == name) return path;
    }
    return std::nullopt;
}

Disk::Disk() = default;

Disk::~Disk() = default;  // unfinished output is discarded; the old files stay

// Letters are folded to upper case as split_drive does, since drives_ is looked up by the
// upper-case letter.
void Disk::map_drive(char letter, fs::path folder) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    drives_[letter] = std::move(folder);
}

void Disk::set_home(std::vector<fs::path> folders) {
    home_ = std::move(folders);
}

const fs::path& Disk::drive_folder(char letter) const {
    const auto drive = drives_.find(letter);
    // A drive without a folder, or whose folder is gone, has no disk in it.
    if (drive == drives_.end() || !is_folder(drive->second)) throw Fault{fault_not_ready, 0};
    // insert reports true only for a letter not yet in the set, so the clearing runs before the
    // first use of a drive and is not repeated.
    if (swept_.insert(letter).second) clear_leftovers(drive->second);
    return drive->second;
}

fs::path Disk::output_path(std::string_view name) const {
    // An existing file keeps its host spelling; a new one is written in upper case.
    const ResolvedName resolved = resolve(name);
    return find_in_folder(resolved.folder, resolved.name)
        .value_or(resolved.folder / host_file_name(resolved.name));
}

// The name is checked before the folder, so a bad name on an empty drive reports the name. Without
// a prefix only the first home folder counts, even if a later one exists.
ResolvedName Disk::resolve(std::string_view name) const {
    const auto [letter, rest] = split_drive(name);
    const auto checked = dos_name(rest);
    if (!checked) throw Fault{fault_bad_name, 0};
    if (letter != 0) return {drive_folder(letter), *checked};
    if (home_.empty() || !is_folder(home_.front())) throw Fault{fault_not_ready, 0};
    return {home_.front(), *checked};
}

fs::path Disk::find_existing(std::string_view name) const {
    const auto [letter, rest] = split_drive(name);
    if (letter != 0) {
        const ResolvedName resolved = resolve(name);
        if (auto path = find_in_folder(resolved.folder, resolved.name)) return *path;
        throw Fault{fault_not_found, 0};
    }
    const auto checked = dos_name(rest);
    if (!checked) throw Fault{fault_bad_name, 0};
    bool any_folder = false;
    for (const fs::path& folder : home_) {
        if (!is_folder(folder)) continue;
        any_folder = true;
        if (auto path = find_in_folder(folder, *checked)) return *path;
    }
    // With at least one home folder present the file is missing; with none there is no disk to
    // look on.
    throw Fault{any_folder ? fault_not_found : fault_not_ready, 0};
}

std::vector<std::string> Disk::match(std::string_view pattern) const {
    const auto [letter, rest] = split_drive(pattern);
    const auto checked = dos_pattern(rest);
    if (!checked) throw Fault{fault_bad_name, 0};
    std::vector<fs::path> folders;
    if (letter == 0) {
        for (const fs::path& folder : home_) {
            if (is_folder(folder)) folders.push_back(folder);
        }
        if (folders.empty()) throw Fault{fault_not_ready, 0};
    } else {
        folders.push_back(drive_folder(letter));
    }
    // The set sorts the names and merges equal ones, so "ONE.PIC" in two home folders is listed
    // once. No match gives an empty list, not a fault.
    std::set<std::string> names;
    for (const fs::path& folder : folders) {
        for (const auto& entry : folder_names(folder)) {
            if (dos_pattern_matches(*checked, entry.first)) names.insert(entry.first);
        }
    }
    return {names.begin(), names.end()};
}

void Disk::remove(std::string_view name) {
    const fs::path path = find_existing(name);
    for (const auto& file : files_) {
        if (file && file->path == path) throw Fault{fault_already_open, 0};
    }
    // unlink needs write permission on the folder, not on the file, so without this check a
    // read-only file could be deleted.
    refuse_if_read_only(path);
    if (::unlink(path.c_str()) != 0) raise_host_error(errno, fault_not_found);
    files_changed();
}

// A file longer than max_bytes is cut there without a fault. The folder passed on is the one the
// file was found in, so a link is checked against that folder.
std::vector<std::uint8_t> Disk::read_bytes(std::string_view name, std::size_t max_bytes) const {
    const fs::path path = find_existing(name);
    return open_for_reading(path, path.parent_path()).read_up_to(max_bytes, fault_not_found);
}

void Disk::write_bytes(std::string_view name, const std::vector<std::uint8_t>& data) {
    const fs::path path = output_path(name);
    for (const auto& file : files_) {
        if (file && file->path == path) throw Fault{fault_already_open, 0};
    }
    refuse_if_read_only(path);
    // From here until the replacement, a fault unwinds through the destructor, which removes the
    // temporary file and leaves the old one untouched.
    AtomicFile out(path);
    step_("write");
    // The write counts injected_ down, so its byte allowance runs on across files and calls.
    out.write(data.data(), data.size(), injected_);
    step_("flush");
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    out.flush_to_disk();
    replace_together({&out}, step_);
    files_changed();
}
