// The cgadraw command: headless runs are its own; for a window it hands over to the window
// program beside it, so a headless run maps no window or sound library.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "host/data_folder.h"
#include "host/host_main.h"

namespace fs = std::filesystem;

namespace {

// Where the window program is: beside this executable (a build tree), else where the install
// puts it.
fs::path window_program() {
    std::error_code ec;
    const fs::path self = running_executable();
    const fs::path folder = self.empty() ? fs::path(".") : self.parent_path();
    fs::path beside = folder / CGADRAW_WINDOW_PROGRAM;
    if (fs::exists(beside, ec)) return beside;
    return folder / CGADRAW_INSTALLED_WINDOW_PROGRAM;
}

int hand_over_to_window(const HostOptions&, const HomeFolders&, char** argv) {
    const std::string path = window_program().string();
    // The same arguments, argv[0] included, so the process list still shows the command.
    std::vector<char*> args;
    for (char** a = argv; *a; ++a) args.push_back(*a);
    args.push_back(nullptr);
    std::cout.flush();
    execv(path.c_str(), args.data());
    std::cerr << "cgadraw: cannot start the window program \"" << path
              << "\": " << std::strerror(errno) << "\n";
    return exit_fault;
}

}  // namespace

int main(int argc, char** argv) {
    return host_main(argc, argv, hand_over_to_window, CGADRAW_INSTALLED_DATA);
}
