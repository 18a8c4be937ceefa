// The window program: the cgadraw command hands a window run over to it. It takes the same
// command line, so it also runs headless, but it is the only executable that links SDL.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/host_main.h"
#include "host/sdl_host.h"
#include "host/user_folder.h"

namespace fs = std::filesystem;

namespace {

// The desktop and the sound server know the program as cgadraw, not by this executable's name.
void name_for_the_desktop() {
    setenv("SDL_VIDEO_X11_WMCLASS", "cgadraw", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "cgadraw", 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "cgadraw");
}

// A: without --drive: the user's own folder, made on first use; the current folder when there
// is no home folder or the folder cannot be made.
fs::path window_drive_a(const HostOptions& options) {
    std::error_code ec;
    if (options.drives.count('A')) return fs::absolute(options.drives.at('A'), ec);
    fs::path folder = user_drive_folder(process_environment);
    if (!folder.empty() && (fs::create_directories(folder, ec), fs::is_directory(folder, ec)))
        return folder;
    if (!folder.empty())
        std::cerr << "cgadraw: cannot make the folder \"" << folder.string() << "\" ("
                  << ec.message() << "); A: is the current folder\n";
    return fs::current_path(ec);
}

int run_window(const HostOptions& given, const HomeFolders& home, char**) {
    name_for_the_desktop();
    HostOptions options = given;
    const fs::path drive_a = window_drive_a(options);
    options.drives['A'] = drive_a;
    if (!options.state) {
        const fs::path state = user_state_folder(process_environment);
        if (!state.empty()) options.state = state;
    }
    WindowOptions window;
    window.scale = options.scale;
    window.fullscreen = options.fullscreen;
    window.scaling = options.sharp ? Scaling::sharp : Scaling::smooth;
    window.mute = options.mute;
    window.screenshot_folder = drive_a;
    std::unique_ptr<SdlHost> host;
    try {
        host = std::make_unique<SdlHost>(window);
    } catch (const WindowError& e) {
        std::cerr << "cgadraw: " << e.what() << "\n";
        return exit_fault;
    }
    return run_program(*host, options, home, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    return host_main(argc, argv, run_window, CGADRAW_INSTALLED_DATA);
}
