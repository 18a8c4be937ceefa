/*
 * Queues tones on a ToneSynth running at 48000 samples a second and checks the samples that come
 * out: how long tones last, how they join, how they fade and what stops them. Lengths are given in
 * ticks of 1/18.2 s. One helper renders a fixed number of samples for looking at levels, the other
 * draws single samples until sounding() turns false, which measures a queue's exact length. Both
 * use up what they render, so a second call carries on where the first ended.
 */
#include "host/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int rate = 48000;

std::vector<float> render(ToneSynth& synth, int count) {
    std::vector<float> out(count);
    synth.render(out.data(), count);
    return out;
}

// Samples rendered until the synth has nothing left to play.
long long samples_until_silent(ToneSynth& synth) {
    long long n = 0;
    float sample;
    while (synth.sounding()) {
        synth.render(&sample, 1);
        ++n;
    }
    return n;
}

TEST(ToneSynth, LengthsAddUpWithoutDrift) {
    ToneSynth synth(rate);
    // Seven of them make 5538.46 samples, expected as 5538. Cutting each tone to 791 would give
    // only 5537, so the fraction has to be carried from tone to tone.
    for (int i = 0; i < 7; ++i) synth.start(800, 0.3);  // 791.2 samples each
    EXPECT_EQ(samples_until_silent(synth), static_cast<long long>(7 * 0.3 / 18.2 * rate));
    ToneSynth beep(rate);
    beep.start(800, 4);
    EXPECT_EQ(samples_until_silent(beep), 10549);  // 4 ticks of 1/18.2 s
}

TEST(ToneSynth, ThePhaseRunsOnAcrossTones) {
    ToneSynth split(rate), whole(rate);
    split.start(440, 2);
    split.start(440, 2);
    whole.start(440, 4);
    // Two ticks are about 5274.7 samples, so 10000 samples run across the joint and end before the
    // 10549 of the whole tone. A phase restarted at the joint would make the two differ.
    EXPECT_EQ(render(split, 10000), render(whole, 10000));
}

TEST(ToneSynth, SoundRampsInAndOut) {
    ToneSynth synth(rate, 0.5f);
    synth.start(1000, 10);
    std::vector<float> start = render(synth, 200);
    EXPECT_LT(std::fabs(start[0]), 0.01f);
    EXPECT_FLOAT_EQ(std::fabs(start[199]), 0.5f);  // full level after the 2 ms ramp (96 samples)
    synth.stop();
    // Magnitudes are compared because the wave changes sign; what remains is the fade, which may
    // only fall. It starts near full level, not with a jump to zero.
    std::vector<float> tail = render(synth, 200);
    for (std::size_t i = 1; i < tail.size(); ++i)
        EXPECT_LE(std::fabs(tail[i]), std::fabs(tail[i - 1]) + 1e-6f);
    EXPECT_GT(std::fabs(tail[0]), 0.4f);
    EXPECT_EQ(tail[199], 0.0f);
    EXPECT_FALSE(synth.sounding());
}

TEST(ToneSynth, ZeroTicksStopsEverythingQueued) {
    ToneSynth synth(rate);
    synth.start(500, 5);
    synth.start(600, 5);
    // Zero ticks is not queued behind the others: it drops both tones at once, without a sample
    // being rendered.
    synth.start(500, 0);
    EXPECT_FALSE(synth.sounding());
}

TEST(ToneSynth, TonesTheRateCannotCarryAreSilentButTimed) {
    ToneSynth synth(rate);
    // Half the sample rate is the first frequency refused; 23999 below still plays. One tick is
    // about 2637 samples, so after 2000 the silent tone is still running.
    synth.start(24000, 1);
    for (float s : render(synth, 2000)) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(synth.sounding());
    ToneSynth low(rate);
    low.start(23999, 1);
    std::vector<float> out = render(low, 2000);
    EXPECT_NE(out[1999], 0.0f);
}

}  // namespace
