#pragma once
// The command line driver shared by the cgadraw command and the window program: options,
// --help and --version, headless runs. A window run is the caller's: the command hands it over
// to the window program, the window program opens the window itself, so SDL is mapped only
// where a window opens.
#include <filesystem>
#include <vector>

#include "host/host_options.h"

class Host;
class HeadlessHost;

constexpr int exit_normal = 0;
constexpr int exit_fault = 1;
constexpr int exit_usage = 2;

using HomeFolders = std::vector<std::filesystem::path>;

// Runs a window run of the options with the home folders found for it (argv: the command line
// as given); the exit status.
using WindowRun = int (*)(const HostOptions& options, const HomeFolders& home, char** argv);

// The whole command line; the exit status. `installed_data` is where the install puts the
// program's data, relative to the calling executable's folder.
int host_main(int argc, char** argv, WindowRun run_window,
              const std::filesystem::path& installed_data);

// Runs the program on the host until it ends, then writes the dumps asked for (the sound log
// from a headless host); the exit status.
int run_program(Host& host, const HostOptions& options, const HomeFolders& home,
                const HeadlessHost* headless);
