#include "host/headless_host.h"

HeadlessHost::HeadlessHost(std::vector<std::string> keys) : keys_(std::move(keys)) {}

std::optional<std::string> HeadlessHost::poll_key(const Adapter&) {
    if (next_ >= keys_.size()) throw RunEnded{};
    return keys_[next_++];
}

void HeadlessHost::wait_until(double ticks, const Adapter&) {
    if (ticks > now_ticks_) now_ticks_ = ticks;
}

void HeadlessHost::start_tone(double, double) {}
