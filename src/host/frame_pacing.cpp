#include "host/frame_pacing.h"

#include <cstring>

bool FramePacer::take_frame(const Adapter& adapter, bool blink_on, std::uint64_t now_ms) {
    const bool changed =
        redraw_ || blink_on != shown_blink_ || adapter.mode_control != shown_.mode_control ||
        adapter.color_select != shown_.color_select ||
        std::memcmp(adapter.memory.data(), shown_.memory.data(), shown_.memory.size()) != 0;
    if (!changed) return false;
    // Without a key to answer, a change this soon after a frame waits for a later pass.
    if (!redraw_ && !key_since_frame_ && now_ms - last_frame_ms_ < frame_interval_ms)
        return false;
    shown_ = adapter;
    shown_blink_ = blink_on;
    redraw_ = false;
    key_since_frame_ = false;
    last_frame_ms_ = now_ms;
    return true;
}
