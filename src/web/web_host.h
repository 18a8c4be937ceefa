#pragma once
// The web host: the screen in the page's canvas, the keyboard from the page's events decoded
// as the window decodes them, the speaker through the page's audio. A key script from the
// page's address comes first, all at once and in virtual time, as in a headless run; then the
// clock is real and waiting sleeps until the page has an event.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host_core.h"
#include "platform/host.h"

class WebHost : public CoreHost {
  public:
    // hardcopy_folder: where the hardcopy key writes its PNG files (the A: folder).
    // script_done: called once with the screen when the script's keys are used up.
    WebHost(std::vector<std::string> script, std::filesystem::path hardcopy_folder,
            std::function<void(const Adapter&)> script_done);

    std::optional<std::string> poll_key(const Adapter& adapter) override;
    double now_ticks() override;
    void wait_until(double ticks, const Adapter& adapter) override;
    void start_tone(double frequency, double ticks) override;

    // Still delivering the script's keys.
    bool replaying() const { return !live_; }
    // Ends the replay where the script ends without the program asking for another key.
    void finish_script(const Adapter& adapter);
    // Called when the page's Share button asks for the drawing's link.
    void on_share(std::function<void()> callback) { share_ = std::move(callback); }

  private:
    // The devices the host core drives.
    std::uint64_t now_ms() override;
    void beep() override;
    void toggle_fullscreen() override;
    std::string write_hardcopy(const Adapter& adapter, bool blink_on) override;
    void show_status(const std::string& status) override;
    void present(const Adapter& adapter, bool blink_on, Scaling scaling) override;

    void go_live(const Adapter& adapter);
    void pump(const Adapter& adapter, std::optional<double> max_wait_ms);
    void take_events(const Adapter& adapter);
    VideoLayout canvas_layout();

    std::vector<std::string> script_;
    std::size_t next_script_key_ = 0;
    std::filesystem::path hardcopy_folder_;
    std::function<void(const Adapter&)> script_done_;
    std::function<void()> share_;
    bool live_ = false;
    double virtual_ticks_ = 0;          // the clock when the replay ended
    double live_origin_ms_ = 0;         // the page's clock then
    std::vector<std::uint32_t> frame_;  // the rendered picture
    std::vector<std::uint8_t> rgba_;    // as the canvas takes it
};
