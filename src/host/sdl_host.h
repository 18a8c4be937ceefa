#pragma once
// The window host: the emulated screen in a resizable SDL window, the keyboard by the layout's
// characters and the physical keys (key_mapping.h), the speaker through SDL audio. Waiting
// sleeps on the event queue. With a GPU the picture is scaled by SDL's renderer; without one
// (a software renderer) it is scaled on the CPU into the window's surface, and only the part
// of the window that changed is presented. A click or a drag of the mouse's first button over
// the picture is the pointer. The key queue, the blink and the pacing are the host core's.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/host_core.h"
#include "host/sdl_speaker.h"
#include "host/video_layout.h"
#include "host/video_scaler.h"
#include "host/window_title.h"
#include "platform/host.h"

struct WindowOptions {
    int scale = 0;  // 0: from the desktop size
    bool fullscreen = false;
    Scaling scaling = Scaling::smooth;
    bool mute = false;
    std::filesystem::path screenshot_folder;  // the A: folder, which the title names first
};

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlHost : public CoreHost {
  public:
    explicit SdlHost(const WindowOptions& options);  // throws WindowError
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    std::optional<std::string> poll_key(const Adapter& adapter) override;
    double now_ticks() override;
    void wait_until(double ticks, const Adapter& adapter) override;
    void start_tone(double frequency, double ticks) override;
    void show_drawing(const std::string& name) override;
    void show_drive(char letter, const std::filesystem::path& folder) override;

  private:
    // The devices the host core drives.
    std::uint64_t now_ms() override { return SDL_GetTicks64(); }
    void beep() override;
    void toggle_fullscreen() override;
    std::string write_hardcopy(const Adapter& adapter, bool blink_on) override;
    void show_status(const std::string& status) override;
    void present(const Adapter& adapter, bool blink_on, Scaling scaling) override;

    void release();
    SDL_Texture* create_video_texture();
    void handle(const SDL_Event& event, const Adapter& adapter);
    void handle_key(const SDL_KeyboardEvent& key, const Adapter& adapter);
    void handle_key_up(const SDL_KeyboardEvent& key, const Adapter& adapter);
    void handle_text(const char* text, const Adapter& adapter);
    void handle_pointer(int x, int y);
    void pump(const Adapter& adapter, std::optional<Uint64> wait_ms);
    void present_with_renderer(Scaling scaling);
    void present_on_surface(Scaling scaling);
    bool open_renderer(bool on_cpu_too);
    SdlSpeaker& speaker();
    void fit_to_desktop();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;      // 640x400, nearest
    SDL_Texture* prescaled_ = nullptr;  // integer multiple, filtered into the window
    VideoLayout layout_;
    std::vector<std::uint32_t> video_pixels_;  // the rendered picture, reused
    // Without a renderer: the image on the window, the window's picture, and how it is scaled.
    std::vector<std::uint32_t> shown_pixels_;
    std::vector<std::uint32_t> window_pixels_;
    std::optional<VideoScaler> scaler_;
    bool surface_stale_ = true;  // the whole window is drawn again on the next present
    std::optional<SdlSpeaker> speaker_;
    // A character key pressed, waiting for the text SDL sends after it.
    struct WaitingPress {
        KeyPress press;
        char32_t label;  // the layout's character on the key (SDL's key code), or 0
    };
    std::optional<WaitingPress> waiting_;
    WindowOptions options_;
    WindowTitle title_{process_environment};
    Uint64 start_counter_ = 0;
    bool fullscreen_ = false;
    bool pointer_down_ = false;  // the first mouse button, pressed over the window
    Uint64 fit_until_ms_ = 0;    // while the window waits to be fitted to its frame
};
