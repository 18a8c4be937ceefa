#include "host/video_pacing.h"

#include <cstring>

namespace {

// What the screen shows apart from the blink phase is the same in both.
bool same_picture(const Adapter& a, const Adapter& b) {
    if (a.mode_control != b.mode_control || a.color_select != b.color_select) return false;
    if (a.cursor_shown != b.cursor_shown) return false;
    // A hidden cursor's cell is not seen.
    if (a.cursor_shown && (a.cursor_row != b.cursor_row || a.cursor_column != b.cursor_column))
        return false;
    return std::memcmp(a.memory.data(), b.memory.data(), a.memory.size()) == 0;
}

}  // namespace

bool shows_blinking(const Adapter& adapter) {
    constexpr std::uint8_t graphics = 0x02, video_on = 0x08, blink = 0x20;
    if (!(adapter.mode_control & video_on)) return false;
    if (adapter.cursor_shown) return true;
    if ((adapter.mode_control & graphics) || !(adapter.mode_control & blink)) return false;
    for (int cell = 0; cell < 80 * 25; ++cell)
        if (adapter.memory[cell * 2 + 1] & 0x80) return true;
    return false;
}

bool VideoPacer::take_image(const Adapter& adapter, bool blink_on, std::uint64_t now_ms) {
    const bool same = same_picture(adapter, shown_);
    waiting_ = false;
    if (!redraw_ && same && blink_on == shown_blink_) return false;
    // Without a key to answer, a change this soon after an image waits for a later pass.
    if (!redraw_ && !key_since_image_ && now_ms - last_image_ms_ < image_interval_ms) {
        waiting_ = true;
        return false;
    }
    blink_only_ = !redraw_ && same;
    shown_ = adapter;
    shown_blink_ = blink_on;
    redraw_ = false;
    key_since_image_ = false;
    last_image_ms_ = now_ms;
    return true;
}
