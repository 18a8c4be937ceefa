/*
 * Turns queued tones into square-wave samples. start converts a length into whole samples and
 * queues it, render moves to the next tone whenever the current count runs out, and a level
 * stepping between 0 and 1 shapes the sound's edges.
 */
#include "host/tone_synth.h"

#include <cmath>

#include "platform/host.h"

namespace {
constexpr double ramp_seconds = 0.002;
constexpr std::size_t queue_limit = 64;
}  // namespace

ToneSynth::ToneSynth(int sample_rate, float volume)
    : sample_rate_(sample_rate), volume_(volume), ramp_step_(1.0 / (ramp_seconds * sample_rate)) {}

void ToneSynth::start(double frequency, double ticks) {
    if (ticks <= 0) {
        stop();
        return;
    }
    // Whole samples for this tone, the remainder carried to the next so lengths never drift.
    double exact = ticks / ticks_per_second * sample_rate_ + sample_carry_;
    // If two tones each come to 100.6 samples, the first gets 100 and carries 0.6, so the second
    // gets 101.
    long long samples = static_cast<long long>(std::floor(exact));
    sample_carry_ = exact - static_cast<double>(samples);
    if (queue_.size() < queue_limit) queue_.push_back({frequency, samples});
    if (samples_left_ <= 0) begin_next();
}

void ToneSynth::stop() {
    queue_.clear();
    // The level and phase are left alone, so render fades the last frequency out instead of
    // cutting it off.
    samples_left_ = 0;
    sample_carry_ = 0;
}

void ToneSynth::begin_next() {
    // Loops because a very short tone can round down to 0 samples and must be passed over.
    while (samples_left_ <= 0 && !queue_.empty()) {
        frequency_ = queue_.front().frequency;
        samples_left_ = queue_.front().samples;
        queue_.pop_front();
    }
}

void ToneSynth::render(float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (samples_left_ <= 0) begin_next();
        bool on = samples_left_ > 0;
        // A speaker cannot play what the sample rate cannot carry: such tones stay silent.
        bool audible = on && frequency_ * 2 < sample_rate_;
        double target = audible ? 1.0 : 0.0;
        // At 48000 samples a second the step is 1/96, so a full ramp takes 96 samples.
        if (level_ < target)
            level_ = std::min(target, level_ + ramp_step_);
        else if (level_ > target)
            level_ = std::max(target, level_ - ramp_step_);
        if (on) --samples_left_;
        if (level_ > 0 || on) {
            phase_ += frequency_ / sample_rate_;
            phase_ -= std::floor(phase_);
        }
        out[i] = static_cast<float>(level_ * volume_ * (phase_ < 0.5 ? 1.0 : -1.0));
    }
}
