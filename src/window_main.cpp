// The window program: the cgadraw command hands a window run over to it. It takes the same
// command line, so it also runs headless, but it is the only executable that links SDL.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/host_main.h"
#include "host/sdl_host.h"

namespace fs = std::filesystem;

namespace {

// The desktop and the sound server know the program as cgadraw, not by this executable's name.
void name_for_the_desktop() {
    setenv("SDL_VIDEO_X11_WMCLASS", "cgadraw", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "cgadraw", 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "cgadraw");
}

int run_window(const HostOptions& options, char**) {
    name_for_the_desktop();
    WindowOptions window{options.scale, options.fullscreen, options.mute, {}};
    std::error_code ec;
    window.screenshot_folder =
        options.drives.count('A') ? options.drives.at('A') : fs::current_path(ec);
    std::unique_ptr<SdlHost> host;
    try {
        host = std::make_unique<SdlHost>(window);
    } catch (const WindowError& e) {
        std::cerr << "cgadraw: " << e.what() << "\n";
        return exit_fault;
    }
    return run_program(*host, options, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    return host_main(argc, argv, run_window);
}
