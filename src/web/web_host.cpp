/*
 * Runs the program on a web page in two phases. While a script replays, poll_key hands out its
 * keys directly and waiting only moves a virtual clock forward; go_live then joins the page's real
 * clock to it. From there pump shows the picture, sleeps and feeds page events to core_, which
 * holds the keys until poll_key takes them. Live waits in poll_key and wait_until both go through
 * pump, so the screen stays current during either.
 */
#include "web/web_host.h"

#include <algorithm>

#include "host/screenshot.h"
#include "host/video_layout.h"
#include "platform/picture_as_seen.h"
#include "platform/render.h"
#include "web/dom_key_codes.h"
#include "web/page_bridge.h"

namespace {

// 0xRRGGBB pixels as the canvas takes them: bytes red, green, blue, opaque.
void to_canvas_pixels(const std::vector<std::uint32_t>& pixels, std::uint8_t* out) {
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

// An empty script with a script_done callback still starts as a replay, so that go_live gets to
// call it. The initialisers read members, not the moved-from parameters, and so rely on the
// declaration order: script_ and script_done_ before live_, frame_ before rgba_.
WebHost::WebHost(std::vector<std::string> script, std::filesystem::path hardcopy_folder,
                 std::function<void(const Adapter&)> script_done)
    : CoreHost(Scaling::smooth),
      script_(std::move(script)),
      hardcopy_folder_(std::move(hardcopy_folder)),
      script_done_(std::move(script_done)),
      live_(script_.empty() && !script_done_),
      frame_(static_cast<std::size_t>(video_width * video_height)),
      rgba_(frame_.size() * 4) {}

double WebHost::now_ticks() {
    if (!live_) return virtual_ticks_;
    // Carries on from the replay's last value: with virtual_ticks_ at 100, two seconds after
    // go_live give 100 + 2 * ticks_per_second.
    return virtual_ticks_ + (page_now_ms() - live_origin_ms_) / 1000 * ticks_per_second;
}

std::uint64_t WebHost::now_ms() {
    return static_cast<std::uint64_t>(page_now_ms());
}

std::optional<std::string> WebHost::poll_key(const Adapter& adapter) {
    if (!live_) {
        if (next_script_key_ < script_.size()) return script_[next_script_key_++];
        go_live(adapter);
    }
    take_events(adapter);
    // One sleep without a time limit, not a loop: it can end for a blink or a redraw, with no key
    // to take.
    if (!core_.has_key()) pump(adapter, std::nullopt);
    return core_.take_key();
}

void WebHost::finish_script(const Adapter& adapter) {
    if (!live_) go_live(adapter);
}

// The script is used up: the clock runs on from the virtual time it reached, in real time.
void WebHost::go_live(const Adapter& adapter) {
    // now_ticks needs this origin once live_ is true, so that the clock does not jump at the
    // change.
    live_origin_ms_ = page_now_ms();
    live_ = true;
    core_.must_redraw();
    if (script_done_) script_done_(adapter);
}

void WebHost::wait_until(double ticks, const Adapter& adapter) {
    if (!live_) {
        // max keeps the clock from running backwards when the time asked for has already passed.
        virtual_ticks_ = std::max(virtual_ticks_, ticks);
        return;
    }
    // pump may return early for an event or a blink, so the time left is worked out again each
    // round. Keys pressed meanwhile stay in core_ for a later poll_key.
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
// changes by itself (the blink, an image held back for its interval).
void WebHost::pump(const Adapter& adapter, std::optional<double> max_wait_ms) {
    core_.present_if_due(adapter);
    std::optional<double> wait_ms = max_wait_ms;
    // The shorter wait wins: with a limit of 500 ms and a change due in 120 ms, the sleep is 120
    // ms. With neither, -1 sleeps until an event.
    if (const auto change = core_.ms_until_change(adapter)) {
        const double ms = static_cast<double>(*change);
        if (!wait_ms || ms < *wait_ms) wait_ms = ms;
    }
    page_wait(wait_ms.value_or(-1));
    take_events(adapter);
    core_.present_if_due(adapter);
}

void WebHost::take_events(const Adapter& adapter) {
    for (PageEvent event = page_next_event(); event.kind != PageEvent::none;
         event = page_next_event()) {
        switch (event.kind) {
            case PageEvent::key_down:
                core_.press(key_press_from_dom(event.code, event.key, event.modifiers), adapter);
                break;
            case PageEvent::key_up:
                core_.release(usage_for_dom_code(event.code), adapter);
                break;
            case PageEvent::redraw:
                core_.must_redraw();
                break;
            case PageEvent::pointer:
                core_.pointer(canvas_layout(), event.x, event.y);
                break;
            case PageEvent::blur:
                core_.release_all();
                // A key let go while the page is out of focus sends it no key_up, and would
                // otherwise stay held.
                break;
            case PageEvent::share:
                if (share_) share_();
                break;
            case PageEvent::picture: {
                const std::vector<std::uint8_t> rgba =
                    canvas_pixels(picture_as_seen(adapter, core_.blink_on(adapter)));
                page_download_picture(rgba.data(), seen_width, seen_height);
                break;
            }
            default:
                break;
        }
    }
}

VideoLayout WebHost::canvas_layout() {
    int width = 0, height = 0;
    // Asked afresh on each call, as the canvas can change size. Pointer events and present both
    // use this layout, so a point matches the picture on show. A side of 0 counts as 1.
    page_canvas_size(width, height);
    return video_layout(std::max(width, 1), std::max(height, 1), core_.scaling());
}

void WebHost::beep() {
    page_tone(beep_frequency_hz, beep_ticks / ticks_per_second);
}

void WebHost::toggle_fullscreen() {
    page_toggle_fullscreen();
}

// The picture as the window's hardcopy key writes it, as a PNG file on A:.
std::string WebHost::write_hardcopy(const Adapter& adapter, bool blink_on) {
    const std::string name = next_screenshot_name(hardcopy_folder_);
    if (name.empty()) return "no free hardcopy name is left on A:";
    const std::vector<std::uint8_t> rgba = canvas_pixels(picture_as_seen(adapter, blink_on));
    page_hardcopy((hardcopy_folder_ / name).c_str(), rgba.data(), seen_width, seen_height);
    return "wrote " + name + " on A:";
}

void WebHost::show_status(const std::string& status) {
    page_status(status.c_str());
}

void WebHost::present(const Adapter& adapter, bool blink_on, Scaling scaling) {
    render_video_into(adapter, blink_on, frame_.data());
    to_canvas_pixels(frame_, rgba_.data());
    const VideoLayout layout = canvas_layout();
    page_present(rgba_.data(), {layout.x, layout.y, layout.width, layout.height, layout.prescale_x,
                                layout.prescale_y, scaling == Scaling::sharp});
}
