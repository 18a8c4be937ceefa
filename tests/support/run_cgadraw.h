#pragma once
// Runs the real program headless on a key script and collects what it left behind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int exit_status = -1;
    std::string standard_error;
    std::vector<std::uint8_t> bsc;       // the --dump-bsc file (16,512 bytes)
    std::vector<std::string> sound_log;  // the --sound-log lines
    std::filesystem::path drive_a;       // the folder mapped as A:
    // Pixel value of display memory in the mode given (1: 320x200, 2: 640x200).
    int pixel(int x, int y, int mode = 1) const;
    // Display memory bytes (the 16,384 after the 7-byte header).
    std::uint8_t memory(int offset) const { return bsc.at(7 + offset); }
    // Text-mode cell (row, column 1-based): character and attribute.
    std::uint8_t text_char(int row, int column) const;
    std::uint8_t text_attribute(int row, int column) const;
    // The characters of a text row in graphics mode are not recoverable; in text mode:
    std::string text_row(int row) const;
};

struct RunOptions {
    std::vector<std::string> extra_args;  // more host options, e.g. "--drive", "B=/tmp/x"
    std::filesystem::path drive_a;        // empty: a fresh temporary folder
    std::string png_path;                 // non-empty: also --dump-png there
    std::string command_prefix;           // a shell command the program runs through: it
                                          // receives the program and its arguments last
};

// How many pixels differ between the screens two runs left in display mode 1 or 2, outside
// the rectangle from (left, top) to (right, bottom).
int pixels_changed_outside(const RunResult& a, const RunResult& b, int mode, int left, int top,
                           int right, int bottom);

// The key script is written to a file; A: is a temporary folder unless given; --home is the
// project's data folder.
RunResult run_cgadraw(const std::string& key_script, const RunOptions& options = {});

// A fresh empty temporary folder, removed at process exit.
std::filesystem::path make_temp_folder();

// Whole file as bytes ("" when missing).
std::vector<std::uint8_t> read_file_bytes(const std::filesystem::path& path);
void write_file_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Runs a program with these arguments (the first names it); standard error is kept.
struct CommandResult {
    int exit_status = -1;
    std::string standard_error;
    std::string standard_output;
};
CommandResult run_command(const std::vector<std::string>& arguments);
// cgadraw --import IN --to OUT, and any more arguments.
CommandResult run_import(const std::filesystem::path& input, const std::filesystem::path& output,
                         const std::vector<std::string>& more = {});
// cgadraw --export IN --to OUT with the project's fonts, and any more arguments.
CommandResult run_export(const std::filesystem::path& input, const std::filesystem::path& output,
                         const std::vector<std::string>& more = {});
