#pragma once
// The web host: the screen in the page's canvas, the keyboard from the page's events decoded
// as the window decodes them, the speaker through the page's audio. A key script from the
// page's address comes first, all at once and in virtual time, as in a headless run; then the
// clock is real and waiting sleeps until the page has an event.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/video_layout.h"
#include "host/video_pacing.h"
#include "host/key_decoder.h"
#include "platform/host.h"

class WebHost : public Host {
  public:
    // hardcopy_folder: where the hardcopy key writes its PNG files (the A: folder).
    // script_done: called once with the screen when the script's keys are used up.
    WebHost(std::vector<std::string> script, std::filesystem::path hardcopy_folder,
            std::function<void(const Adapter&)> script_done);

    std::optional<std::string> poll_key(const Adapter& adapter) override;
    double now_ticks() override;
    void wait_until(double ticks, const Adapter& adapter) override;
    void start_tone(double frequency, double ticks) override;
    void set_num_lock(bool on) override { decoder_.set_num_lock(on); }

    // Still delivering the script's keys.
    bool replaying() const { return !live_; }
    // Ends the replay where the script ends without the program asking for another key.
    void finish_script(const Adapter& adapter);
    // Called whenever the program is about to sleep until the next key.
    void on_idle(std::function<void()> callback) { idle_ = std::move(callback); }

  private:
    void go_live(const Adapter& adapter);
    void pump(const Adapter& adapter, double max_wait_ms);
    void take_events(const Adapter& adapter);
    void act_on(DecodedKey decoded, const Adapter& adapter);
    void push_key(std::string key);
    void present_if_due(const Adapter& adapter);
    void render(const Adapter& adapter, bool blink_on);
    void show_status();
    bool blink_phase() const;
    double ms_to_next_blink() const;

    std::vector<std::string> script_;
    std::size_t next_script_key_ = 0;
    std::filesystem::path hardcopy_folder_;
    std::function<void(const Adapter&)> script_done_;
    std::function<void()> idle_;
    bool live_ = false;
    double virtual_ticks_ = 0;    // the clock when the replay ended
    double live_origin_ms_ = 0;   // the page's clock then
    KeyDecoder decoder_;
    VideoPacer pacer_;
    Scaling scaling_ = Scaling::smooth;
    std::deque<std::string> keys_;
    std::vector<std::uint32_t> frame_;  // the rendered picture
    std::vector<std::uint8_t> rgba_;    // as the canvas takes it
    std::string note_;                  // what the hardcopy key did, until the next key
    std::string shown_status_;
};
