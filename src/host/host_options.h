#pragma once
// The host's command line: which host runs, its drives, home folder, dumps and window options.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/exporters.h"

struct HostOptions {
    bool show_help = false;
    bool show_version = false;
    bool headless = false;
    std::string keys_file;  // "-": standard input
    std::map<char, std::filesystem::path> drives;
    std::optional<std::filesystem::path> home;
    std::optional<std::filesystem::path> state;  // the recovery copy's folder
    std::string dump_bsc, dump_png, sound_log;
    int scale = 0;  // 0: pick from the desktop size
    bool fullscreen = false;
    bool sharp = false;  // whole-multiple scaling with hard edges instead of smooth
    bool mute = false;
    // --export IN --to OUT: IN converted to the format OUT's extension names.
    std::string export_input, export_output;
    int export_mode = 1;         // --mode: the display mode a vector file is replayed in
    bool raw = false;            // --raw: a PNG at one image pixel per emulated pixel
    int records_per_second = 0;  // --pace: how fast a GIF draws (0: its own choice)
    // --import IN --to OUT (export_output): a picture or line art brought in; --mode as for
    // export, the rest as given ("auto" unless set).
    std::string import_input;
    std::string dither = "auto", palette = "auto", background = "auto";
    // FILE: a drawing to open; its folder is A: and `open_name` its name there ("A:ONE.PIC").
    std::filesystem::path open_file;
    std::string open_name;
    PlotSettings plot;  // --paper, --plotter: where an HP-GL plot lies, in whose units
    // --share FILE [--base URL]: the page's link to the drawing, printed.
    std::string share_file;
    std::optional<std::string> share_base;
};

struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws OptionError with a message naming the bad option.
HostOptions parse_host_options(const std::vector<std::string>& args);

// The synopsis printed by --help.
extern const char* const host_usage;

// The home folders in search order. --home alone when given; otherwise the current folder
// first when it holds the program's files (see holds_program_files), then the first data folder
// candidate that holds them, so listings show both.
std::vector<std::filesystem::path> home_folders(
    const std::optional<std::filesystem::path>& home, const std::filesystem::path& current,
    const std::vector<std::filesystem::path>& data_candidates);

// True when the folder holds one of the files the program brings (the logo pictures, the fonts
// FONT.1..FONT.5) under its name in upper or lower case.
bool holds_program_files(const std::filesystem::path& folder);
