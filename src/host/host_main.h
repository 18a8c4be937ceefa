#pragma once
// The command line driver shared by the cgadraw command and the window program: options,
// --help and --version, headless runs. A window run is the caller's: the command hands it over
// to the window program, the window program opens the window itself, so SDL is mapped only
// where a window opens.
#include "host/host_options.h"

class Host;
class HeadlessHost;

constexpr int exit_normal = 0;
constexpr int exit_fault = 1;
constexpr int exit_usage = 2;

// Runs a window run of the options (argv: the command line as given); the exit status.
using WindowRun = int (*)(const HostOptions& options, char** argv);

// The whole command line; the exit status.
int host_main(int argc, char** argv, WindowRun run_window);

// Runs the program on the host until it ends, then writes the dumps asked for (the sound log
// from a headless host); the exit status.
int run_program(Host& host, const HostOptions& options, const HeadlessHost* headless);
