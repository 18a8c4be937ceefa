/*
 * Builds shell command lines for the program under test, waits for each to finish and gathers the
 * files it wrote into result structs. Every run gets its own work folder from make_temp_folder, so
 * runs do not overwrite each other's output. The folders are recorded in one file-wide list and
 * stay until the process exits, which lets tests read them after a run. The pixel and text
 * accessors decode the dumped display memory on demand and keep no state.
 */
#include "support/run_cgadraw.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers cannot tell it from
// an empty file.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Single quotes stop the shell from expanding anything inside; an embedded quote closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
struct TempFolders {
    std::vector<fs::path> paths;
    ~TempFolders() {
        std::error_code ec;
        for (const auto& p : paths) fs::remove_all(p, ec);
    }
};
TempFolders temp_folders;

}  // namespace

fs::path make_temp_folder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable buffer, and its
    // result points into it.
    std::string pattern = (fs::temp_directory_path() / "cgadraw-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    temp_folders.paths.emplace_back(made);
    return made;
}

std::vector<std::uint8_t> read_file_bytes(const fs::path& path) {
    std::string text = read_text(path);
    return {text.begin(), text.end()};
}

void write_file_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Even rows start at 0 and odd rows at 0x2000, 80 bytes each, with the leftmost pixel in the
// highest bits. In mode 1, (5, 3) is in byte 8192 + 80 + 1 = 8273, shifted right by 4. Any mode
// but 2 is read as two bits per pixel. If the dump is missing, memory() throws std::out_of_range.
int RunResult::pixel(int x, int y, int mode) const {
    int offset = 0x2000 * (y & 1) + 80 * (y >> 1);
    if (mode == 2) return (memory(offset + x / 8) >> (7 - x % 8)) & 1;
    return (memory(offset + x / 4) >> (6 - 2 * (x % 4))) & 3;
}

int pixels_changed_outside(const RunResult& a, const RunResult& b, int mode, int left, int top,
                           int right, int bottom) {
    int changed = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < (mode == 2 ? 640 : 320); ++x) {
            // All four edges belong to the excluded rectangle; with right less than left nothing
            // is excluded and the whole screen is compared.
            if (x >= left && x <= right && y >= top && y <= bottom) continue;
            changed += a.pixel(x, y, mode) != b.pixel(x, y, mode);
        }
    }
    return changed;
}

// Each cell takes two bytes, character then attribute: row 2, column 3 is at (80 + 2) * 2 = 164,
// its attribute at 165.
std::uint8_t RunResult::text_char(int row, int column) const {
    return memory(((row - 1) * 80 + (column - 1)) * 2);
}

std::uint8_t RunResult::text_attribute(int row, int column) const {
    return memory(((row - 1) * 80 + (column - 1)) * 2 + 1);
}

std::string RunResult::text_row(int row) const {
    std::string out;
    for (int c = 1; c <= 80; ++c) out += static_cast<char>(text_char(row, c));
    return out;
}

RunResult run_cgadraw(const std::string& key_script, const RunOptions& options) {
    RunResult result;
    fs::path work = make_temp_folder();
    result.drive_a = options.drive_a.empty() ? make_temp_folder() : options.drive_a;
    fs::path script = work / "keys.txt";
    {
        // The inner block closes the stream, so the script is fully written before the program
        // starts.
        std::ofstream out(script);
        out << key_script;
    }
    // An option is given once: a --home among the extra arguments replaces the data folder.
    const bool own_home = std::find(options.extra_args.begin(), options.extra_args.end(),
                                    "--home") != options.extra_args.end();
    // The prefix stays unquoted so that the shell splits it into words; paths are quoted.
    std::string command = options.command_prefix + " " + quote(CGADRAW_EXE) +
                          " --headless --keys " + quote(script.string()) + " --drive " +
                          quote("A=" + result.drive_a.string()) +
                          (own_home ? "" : " --home " + quote(CGADRAW_DATA_DIR)) + " --dump-bsc " +
                          quote((work / "dump.bsc").string()) + " --sound-log " +
                          quote((work / "sound.log").string());
    if (!options.png_path.empty()) command += " --dump-png " + quote(options.png_path);
    for (const auto& arg : options.extra_args) command += " " + quote(arg);
    command += " 2> " + quote((work / "stderr.txt").string()) + " < /dev/null";
    int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1.
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.standard_error = read_text(work / "stderr.txt");
    result.bsc = read_file_bytes(work / "dump.bsc");
    std::istringstream log(read_text(work / "sound.log"));
    for (std::string line; std::getline(log, line);)
        if (!line.empty()) result.sound_log.push_back(line);
    return result;
}

CommandResult run_command(const std::vector<std::string>& arguments) {
    const fs::path work = make_temp_folder();
    std::string command;
    // Quoting keeps an empty argument as '' instead of losing it.
    for (const std::string& argument : arguments) command += quote(argument) + " ";
    command += "2> " + quote((work / "stderr.txt").string()) + " < /dev/null > " +
               quote((work / "stdout.txt").string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(work / "stderr.txt"),
            read_text(work / "stdout.txt")};
}

CommandResult run_import(const fs::path& input, const fs::path& output,
                         const std::vector<std::string>& more) {
    std::vector<std::string> arguments{CGADRAW_EXE, "--import", input.string(), "--to",
                                       output.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return run_command(arguments);
}

CommandResult run_export(const fs::path& input, const fs::path& output,
                         const std::vector<std::string>& more) {
    // --home is already given here, so `more` should not repeat it.
    std::vector<std::string> arguments{CGADRAW_EXE,     "--export", input.string(),  "--to",
                                       output.string(), "--home",   CGADRAW_DATA_DIR};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return run_command(arguments);
}
