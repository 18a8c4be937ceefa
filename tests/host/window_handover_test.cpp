// The cgadraw command maps no window or sound library: a window run is handed over to the
// window program beside it, the only executable that links SDL.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

// Standard output and error of a shell command, and its exit status.
struct Output {
    std::string text;
    int status = -1;
};

Output shell(const std::string& command) {
    Output out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        out.text.append(chunk, n);
    const int status = pclose(pipe.release());
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The file name of a shared object, "libc.so.6" from "/lib/x86_64-linux-gnu/libc.so.6".
std::string object_name(const std::string& path) {
    return fs::path(path).filename().string();
}

// The C and C++ runtime's own objects, and the sanitizers' runtimes in a sanitizer build.
bool runtime_object(const std::string& name) {
    static const std::vector<std::string> prefixes = {
        "linux-vdso.so", "ld-linux",    "libc.so",    "libm.so",
        "libstdc++.so",  "libgcc_s.so", "libasan.so", "libubsan.so"};
    for (const std::string& p : prefixes)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

// The shared objects ldd lists for an executable; empty for a static one.
std::vector<std::string> linked_objects(const fs::path& executable) {
    const Output out = shell("ldd '" + executable.string() + "' 2>&1");
    std::vector<std::string> names;
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.empty() || line.find("statically linked") != std::string::npos) continue;
        names.push_back(object_name(first));
    }
    return names;
}

// The objects the loader opened during a run, from its own report (nothing when static).
std::set<std::string> loaded_objects(const fs::path& executable, const std::string& arguments) {
    // The loader reports on standard error; the program's own output is dropped.
    const Output out =
        shell("LD_DEBUG=files '" + executable.string() + "' " + arguments + " 2>&1 >/dev/null");
    std::set<std::string> names;
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("file=");
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + 5));
        std::string path;
        rest >> path;
        names.insert(object_name(path));
    }
    return names;
}

std::vector<std::string> not_runtime(const std::vector<std::string>& names) {
    std::vector<std::string> others;
    for (const std::string& n : names)
        if (!runtime_object(n)) others.push_back(n);
    return others;
}

fs::path window_program() {
    return fs::path(CGADRAW_EXE).parent_path() / "cgadraw-window";
}

TEST(SharedLibraries, CommandLinksOnlyTheRuntime) {
    const std::vector<std::string> linked = linked_objects(CGADRAW_EXE);
    EXPECT_EQ(not_runtime(linked), std::vector<std::string>{});
    // The same check sees SDL in the window program, so it would see it in the command.
    const std::vector<std::string> window = not_runtime(linked_objects(window_program()));
    EXPECT_NE(std::find_if(window.begin(), window.end(),
                           [](const std::string& n) { return n.rfind("libSDL2", 0) == 0; }),
              window.end());
}

TEST(SharedLibraries, HeadlessExportHelpAndVersionRunsLoadOnlyTheRuntime) {
    // A dynamic command loads at least the C library, so the report is read.
    const bool dynamic = !linked_objects(CGADRAW_EXE).empty();
    const fs::path folder = make_temp_folder();
    const fs::path keys = folder / "keys.txt", screen = folder / "SCREEN.BSC";
    write_file_bytes(keys, {'E', 'n', 't', 'e', 'r'});
    const RunResult made = run_cgadraw("Enter Enter F10");
    ASSERT_EQ(made.bsc.size(), 16512u);
    write_file_bytes(screen, made.bsc);
    const std::string home = " --home '" + std::string(CGADRAW_DATA_DIR) + "'";
    for (const std::string& arguments : {std::string("--version"), std::string("--help"),
                                         "--headless --keys '" + keys.string() + "'" + home,
                                         "--export '" + screen.string() + "' --to '" +
                                             (folder / "out.png").string() + "'" + home}) {
        const std::set<std::string> loaded = loaded_objects(CGADRAW_EXE, arguments);
        if (dynamic) {
            EXPECT_TRUE(loaded.count("libc.so.6")) << arguments;
        }
        EXPECT_EQ(not_runtime({loaded.begin(), loaded.end()}), std::vector<std::string>{})
            << arguments;
    }
    EXPECT_TRUE(fs::exists(folder / "out.png"));  // the export ran
    const std::set<std::string> window = loaded_objects(window_program(), "--version");
    EXPECT_TRUE(window.count("libSDL2-2.0.so.0"));
}

TEST(WindowHandover, WindowRunIsTheWindowProgramsOwn) {
    // No video driver by that name: the window program reports that it cannot open a window.
    const Output out = shell("SDL_VIDEODRIVER=no-such-driver '" + std::string(CGADRAW_EXE) +
                             "' --mute --home '" + CGADRAW_DATA_DIR + "' </dev/null 2>&1");
    EXPECT_EQ(out.status, 1) << out.text;
    EXPECT_NE(out.text.find("cgadraw: cannot open a window"), std::string::npos) << out.text;
}

TEST(WindowHandover, MissingWindowProgramIsReported) {
    const fs::path alone = make_temp_folder() / "cgadraw";
    fs::copy_file(CGADRAW_EXE, alone);
    const Output out = shell("'" + alone.string() + "' --mute </dev/null 2>&1");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.text.find("cgadraw: cannot start the window program"), std::string::npos)
        << out.text;
    // Headless runs need no window program.
    EXPECT_EQ(shell("'" + alone.string() + "' --version >/dev/null").status, 0);
}

}  // namespace
