/*
 * Replays a fixed list of keys against a clock that moves only when something waits, and records
 * tones as text instead of playing them.
 */
#include "host/headless_host.h"

#include <cmath>
#include <cstdio>

HeadlessHost::HeadlessHost(std::vector<std::string> keys) : keys_(std::move(keys)) {}

std::optional<std::string> HeadlessHost::poll_key(const Adapter&) {
    if (next_ >= keys_.size()) throw RunEnded{};
    return keys_[next_++];
}

void HeadlessHost::wait_until(double ticks, const Adapter&) {
    if (ticks > now_ticks_) now_ticks_ = ticks;
}

void HeadlessHost::start_tone(double frequency, double ticks) {
    sound_log_.push_back(compact_number(frequency) + " " + compact_number(ticks));
}

std::string compact_number(double value) {
    if (!std::isfinite(value)) return value != value ? "nan" : (value < 0 ? "-inf" : "inf");
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    // The point stops the stripping: 100.000 becomes 100. and then 100.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    // A tiny negative such as -0.0001 prints as -0.000 and is stripped to -0.
    if (out == "-0") out = "0";
    return out;
}
