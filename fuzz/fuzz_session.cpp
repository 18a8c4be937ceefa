/*
 * Gives the fuzz targets a program that is started once and put back between inputs, along with
 * its keys and files. The first call to fuzz_folders makes both scratch folders and copies the
 * data files into home. The FuzzProgram constructor then points the disk at them, runs the
 * start-up and keeps the resulting session and machine, which restart brings back. The two key
 * parsers turn fuzz bytes into the strings that poll_key hands out from the front of the queue.
 */
#include "fuzz_session.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "dispatch/dispatch.h"
#include "host/key_script.h"

namespace fs = std::filesystem;

std::optional<std::string> FuzzKeysHost::poll_key(const Adapter& adapter) {
    if (keys.empty()) return inner_.poll_key(adapter);  // an empty headless host: RunEnded
    std::string key = std::move(keys.front());
    keys.pop_front();
    return key;
}

namespace {

// In memory where the machine has a tmpfs: saves flush every file to the disk, and a disk busy
// with other work could hold one input past its second.
fs::path make_scratch_folder(const char* what) {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (std::string("cgadraw-fuzz-") + what + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name once it succeeds.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

FuzzFolders make_folders() {
    FuzzFolders folders{make_scratch_folder("a"), make_scratch_folder("home")};
    for (const fs::directory_entry& entry : fs::directory_iterator(CGADRAW_DATA_DIR)) {
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), folders.home / entry.path().filename());
    }
    return folders;
}

// Removes the scratch folders when the fuzzer exits normally.
struct FolderCleanup {
    ~FolderCleanup() {
        std::error_code ec;
        fs::remove_all(fuzz_folders().drive_a, ec);
        fs::remove_all(fuzz_folders().home, ec);
    }
};

}  // namespace

const FuzzFolders& fuzz_folders() {
    static const FuzzFolders folders = make_folders();
    // Built after folders and so destroyed before it: its destructor still reads both paths
    // through fuzz_folders.
    static FolderCleanup cleanup;
    return folders;
}

void clear_drive_a() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(fuzz_folders().drive_a, ec))
        fs::remove_all(entry.path(), ec);
}

void write_file(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

FuzzProgram::FuzzProgram() {
    pc.files.disk().set_home({fuzz_folders().home});
    pc.files.disk().map_drive('A', fuzz_folders().drive_a);
    run({"\r", "\r"}, [](Program& p) { start_up(p); });
    prepared_session_ = program.session;
    prepared_machine_.take_state_of(machine);
}

void FuzzProgram::restart() {
    pc.files.disk().discard_all();
    host.reset();
    // A fresh copy moved in frees every block the old session held.
    program.session = Session(prepared_session_);
    machine.take_state_of(prepared_machine_);
}

std::vector<std::string> keys_from_bytes(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < size; ++i) {
        // Bytes 0, 59, 65 give extended_key(59) and then "A". A 0 in last place has no partner and
        // becomes a one-character key holding NUL.
        if (data[i] == 0 && i + 1 < size)
            keys.push_back(extended_key(data[++i]));
        else
            keys.emplace_back(1, static_cast<char>(data[i]));
    }
    return keys;
}

std::vector<std::string> keys_from_script(std::string_view text) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        // A quoted text runs to its closing quote; anything else to the next blank.
        std::size_t end = text.find_first_of(" \t\r\n", start);
        // Text joined to the closing quote stays in the token: in "a b"x c the quote closes at 4,
        // end becomes 5, and the blank at 6 ends the token. With no closing quote, the rest of the
        // text is one token.
        if (text[start] == '"') {
            const std::size_t close = text.find('"', start + 1);
            end = close == std::string_view::npos ? text.size() : close + 1;
            end = std::min(text.size(), text.find_first_of(" \t\r\n", end));
        }
        if (end == std::string_view::npos) end = text.size();
        try {
            for (std::string& key : parse_key_script(std::string(text.substr(start, end - start))))
                keys.push_back(std::move(key));
        } catch (const KeyScriptError&) {
        }
        // end lies past start, as text[start] is not blank, so the loop moves forward even when
        // the token was refused.
        at = end;
    }
    return keys;
}
