/*
 * Drives the page with two clocks. While live_ is false, poll_key hands out script keys at once
 * and wait_until only moves virtual_ticks_; go_live then ties that count to the page's clock,
 * once. From there page events pass through take_events, the decoder and act_on, and PC keys end
 * up in keys_, where poll_key finds them. Sleeping happens in pump alone, which presents the
 * picture before and after the sleep so that nothing drawn stays unseen meanwhile.
 */
#include "web/web_host.h"

#include <algorithm>
#include <cmath>

#include "host/video_layout.h"
#include "host/screenshot.h"
#include "platform/picture_as_seen.h"
#include "platform/render.h"
#include "web/dom_key_codes.h"
#include "web/page_bridge.h"

namespace {

constexpr double blink_half_period_ms = 267;  // the adapter blinks every 16 frames
constexpr std::size_t key_buffer_size = 16;   // as full as a PC's keyboard buffer gets
// Negative, because pump's limit takes a wait below 0 as not limited yet; real waits are above 0.
constexpr double no_time_limit = -1;

// 0xRRGGBB pixels as the canvas takes them: bytes red, green, blue, opaque.
void to_canvas_pixels(const std::vector<std::uint32_t>& pixels, std::uint8_t* out) {
    // out must hold four bytes for each pixel. The casts keep the low byte, so 0x123456 becomes
    // 0x12, 0x34, 0x56, 0xFF.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        out[i * 4] = static_cast<std::uint8_t>(p >> 16);
        out[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        out[i * 4 + 2] = static_cast<std::uint8_t>(p);
        out[i * 4 + 3] = 0xFF;
    }
}

std::vector<std::uint8_t> canvas_pixels(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> out(pixels.size() * 4);
    to_canvas_pixels(pixels, out.data());
    return out;
}

}  // namespace

// live_ reads the members, not the moved-from parameters, which works because script_ and
// script_done_ are declared before it; rgba_ needs frame_ first in the same way. An empty script
// with a callback still starts as a replay, so the callback gets its call at the first poll_key.
WebHost::WebHost(std::vector<std::string> script, std::filesystem::path hardcopy_folder,
                 std::function<void(const Adapter&)> script_done)
    : script_(std::move(script)),
      hardcopy_folder_(std::move(hardcopy_folder)),
      script_done_(std::move(script_done)),
      live_(script_.empty() && !script_done_),
      frame_(static_cast<std::size_t>(video_width * video_height)),
      rgba_(frame_.size() * 4) {}

// Does not jump when the replay ends: at that moment the page term is 0. Half a second later it
// has added ticks_per_second / 2.
double WebHost::now_ticks() {
    if (!live_) return virtual_ticks_;
    return virtual_ticks_ + (page_now_ms() - live_origin_ms_) / 1000 * ticks_per_second;
}

// Sleeps through one pump at most, so nullopt means that something other than a key ended the
// sleep.
std::optional<std::string> WebHost::poll_key(const Adapter& adapter) {
    if (!live_) {
        if (next_script_key_ < script_.size()) return script_[next_script_key_++];
        go_live(adapter);
    }
    // Waiting events are taken first, so the idle callback is not run when a key has already
    // arrived.
    take_events(adapter);
    if (keys_.empty() && idle_) idle_();
    if (keys_.empty()) pump(adapter, no_time_limit);
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

// The check keeps script_done_ to one call even when poll_key has already ended the replay.
void WebHost::finish_script(const Adapter& adapter) {
    if (!live_) go_live(adapter);
}

// The script is used up: the clock runs on from the virtual time it reached, in real time.
void WebHost::go_live(const Adapter& adapter) {
    live_origin_ms_ = page_now_ms();
    live_ = true;
    // Nothing was presented during the replay, so the picture it left has to be drawn now.
    pacer_.must_redraw();
    if (script_done_) script_done_(adapter);
}

void WebHost::wait_until(double ticks, const Adapter& adapter) {
    if (!live_) {
        // A time already past must not turn the virtual clock back.
        virtual_ticks_ = std::max(virtual_ticks_, ticks);
        return;
    }
    // pump also returns early for an event, a blink or a held frame, so the time left is worked
    // out afresh each round. Keys that arrive meanwhile stay in keys_ for poll_key.
    for (;;) {
        const double left = ticks - now_ticks();
        if (left <= 0) return;
        pump(adapter, left / ticks_per_second * 1000);
    }
}

void WebHost::start_tone(double frequency, double ticks) {
    if (live_) page_tone(frequency, ticks / ticks_per_second);
}

// Shows what changed, then sleeps until an event or the time is up, or until the picture
// changes by itself (the blink, a frame held back for its interval).
void WebHost::pump(const Adapter& adapter, double max_wait_ms) {
    present_if_due(adapter);
    double wait_ms = max_wait_ms;
    // The shortest limit wins: from -1, a limit of 120 gives 120, and then one of 16 gives 16.
    auto limit = [&](double ms) { wait_ms = wait_ms < 0 ? ms : std::min(wait_ms, ms); };
    if (shows_blinking(adapter)) limit(ms_to_next_blink());
    if (pacer_.image_waiting()) limit(static_cast<double>(image_interval_ms));
    page_wait(wait_ms);
    take_events(adapter);
    present_if_due(adapter);
}

// Empties the page's queue. Releases go through act_on too, since the decoder may answer them with
// an action.
void WebHost::take_events(const Adapter& adapter) {
    for (PageEvent event = page_next_event(); event.kind != PageEvent::none;
         event = page_next_event()) {
        if (event.kind == PageEvent::key_down) {
            act_on(decoder_.decode(key_press_from_dom(event.code, event.key, event.modifiers)),
                   adapter);
        } else if (event.kind == PageEvent::key_up) {
            act_on(decoder_.release(usage_for_dom_code(event.code)), adapter);
        } else if (event.kind == PageEvent::redraw) {
            pacer_.must_redraw();
        }
    }
}

void WebHost::act_on(DecodedKey decoded, const Adapter& adapter) {
    switch (decoded.action) {
        case HostAction::pc_key:
            push_key(std::move(decoded.pc_key));
            break;
        case HostAction::refuse:
            page_tone(beep_frequency_hz, beep_ticks / ticks_per_second);
            break;
        case HostAction::toggle_fullscreen:
            page_toggle_fullscreen();
            pacer_.must_redraw();
            break;
        case HostAction::toggle_scaling:
            // Scaling changes nothing in the adapter's memory, so the redraw has to be asked for.
            scaling_ = scaling_ == Scaling::smooth ? Scaling::sharp : Scaling::smooth;
            note_ = scaling_ == Scaling::sharp ? "sharp pixels" : "smooth pixels";
            pacer_.must_redraw();
            break;
        case HostAction::screenshot: {
            const std::string name = next_screenshot_name(hardcopy_folder_);
            if (name.empty()) {
                note_ = "no free hardcopy name is left on A:";
                // Leaves the switch, not the function, so the note still reaches show_status.
                break;
            }
            // The picture as the window's hardcopy key writes it.
            const std::vector<std::uint8_t> rgba = canvas_pixels(
                picture_as_seen(adapter, shows_blinking(adapter) ? blink_phase() : true));
            page_hardcopy((hardcopy_folder_ / name).c_str(), rgba.data(), seen_width,
                          seen_height);
            note_ = "wrote " + name + " on A:";
            break;
        }
        case HostAction::none:
            break;
    }
    // Runs after none as well, because a key without an action can still have changed the pending
    // prefix.
    show_status();
}

void WebHost::push_key(std::string key) {
    pacer_.key_arrived();
    note_.clear();  // a note lasts until the next key
    // A 17th key is dropped, though it has already cleared the note and told the pacer.
    if (keys_.size() < key_buffer_size) keys_.push_back(std::move(key));
}

// The status line shows a pending chord prefix, or what the hardcopy key did.
void WebHost::show_status() {
    std::string status;
    if (decoder_.prefix() == StickyPrefix::alt) status = "next key with Alt";
    if (decoder_.prefix() == StickyPrefix::ctrl) status = "next key with Ctrl";
    if (decoder_.prefix() == StickyPrefix::shift) status = "next key with Shift";
    // Both can show together, as in "next key with Alt - sharp pixels".
    if (!note_.empty()) status += (status.empty() ? "" : " - ") + note_;
    if (status == shown_status_) return;
    shown_status_ = status;
    page_status(status.c_str());
}

// On in the even half periods: 300 ms falls in number 1, off; 600 ms in number 2, on.
bool WebHost::blink_phase() const {
    return static_cast<long long>(page_now_ms() / blink_half_period_ms) % 2 == 0;
}

// At 300 ms the next change is at 534, so the result is 234; exactly on a change it is a whole
// half period.
double WebHost::ms_to_next_blink() const {
    const double now = page_now_ms();
    return (std::floor(now / blink_half_period_ms) + 1) * blink_half_period_ms - now;
}

void WebHost::present_if_due(const Adapter& adapter) {
    // Held at true when nothing blinks, so that the passing phase does not look like a change to
    // the pacer.
    const bool blink_on = shows_blinking(adapter) ? blink_phase() : true;
    if (!pacer_.take_image(adapter, blink_on, static_cast<std::uint64_t>(page_now_ms()))) return;
    render(adapter, blink_on);
    int width = 0, height = 0;
    page_canvas_size(width, height);
    // A canvas with no size yet counts as one pixel, so the layout never gets a zero.
    const VideoLayout layout = video_layout(std::max(width, 1), std::max(height, 1), scaling_);
    page_present(rgba_.data(), {layout.x, layout.y, layout.width, layout.height,
                                layout.prescale_x, layout.prescale_y, scaling_ == Scaling::sharp});
}

// Reuses the two buffers sized in the constructor; rgba_ holds the result until the next call.
void WebHost::render(const Adapter& adapter, bool blink_on) {
    render_video_into(adapter, blink_on, frame_.data());
    to_canvas_pixels(frame_, rgba_.data());
}
