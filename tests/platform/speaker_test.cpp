/*
 * Checks tones, tunes and the random sequence through the program's services, with a headless host
 * that keeps virtual time and logs each tone as its frequency and length in ticks. A tone returns
 * while it is still sounding, and the next one first moves the clock to the end of the one before,
 * so the tests read both the log and the clock. Bad arguments are expected to raise a Fault with
 * code 5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/headless_host.h"
#include "platform/pc_services.h"

namespace {

// Members are built in the order declared, so host and machine must stay above pc, which is
// constructed from them.
struct Speaker : ::testing::Test {
    HeadlessHost host{{}};
    Machine machine;
    PcServices pc{host, machine};
    const std::vector<std::string>& log() { return host.sound_log(); }
};

TEST_F(Speaker, EachToneWaitsForThePreviousInVirtualTime) {
    pc.sound.tone(600, 2);
    EXPECT_DOUBLE_EQ(host.now_ticks(), 0);  // returns while it sounds
    pc.sound.tone(1000, 0.3);
    EXPECT_DOUBLE_EQ(host.now_ticks(), 2);
    pc.sound.beep();
    EXPECT_DOUBLE_EQ(host.now_ticks(), 2.3);
    EXPECT_EQ(log(), (std::vector<std::string>{"600 2", "1000 0.3", "800 4"}));
}

// The first tone ends at tick 2, so by tick 10 there is nothing to wait for and the clock stays
// put.
TEST_F(Speaker, AToneAfterTheLastHasEndedStartsAtOnce) {
    pc.sound.tone(300, 2);
    host.wait_until(10, pc.graphics.adapter());
    pc.sound.tone(300, 2);
    EXPECT_DOUBLE_EQ(host.now_ticks(), 10);
}

// A length of zero cuts off the sounding tone at once instead of waiting out its 100 ticks, and is
// itself logged.
TEST_F(Speaker, ZeroTicksStopsWithoutWaiting) {
    pc.sound.tone(440, 100);
    pc.sound.tone(440, 0);
    EXPECT_DOUBLE_EQ(host.now_ticks(), 0);
    pc.sound.tone(880, 1);  // nothing left to wait for
    EXPECT_DOUBLE_EQ(host.now_ticks(), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"440 100", "440 0", "880 1"}));
}

TEST_F(Speaker, OutOfRangeTonesAreIllegalCalls) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each pair breaks one limit: frequencies run from 37 to 32767, and lengths from 0 to below
    // 65536. NaN is refused in either place.
    const std::pair<double, double> cases[] = {
        {36.9, 1}, {32768, 1}, {nan, 1}, {440, -0.1}, {440, 65536}, {440, nan},
    };
    for (auto [frequency, ticks] : cases) {
        SCOPED_TRACE(testing::Message() << frequency << " " << ticks);
        try {
            pc.sound.tone(frequency, ticks);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& f) {
            EXPECT_EQ(f.code, 5);
        }
    }
    // A refused tone must not reach the host, so the log is still empty before the two limit
    // frequencies are accepted.
    EXPECT_TRUE(log().empty());
    pc.sound.tone(37, 1);
    pc.sound.tone(32767, 1);
    EXPECT_EQ(log().size(), 2u);
}

struct TuneCase {
    const char* music;
    std::vector<std::string> tones;
    double ticks_after;  // when the last note has started
};

TEST_F(Speaker, TunesPlayTheirNotesAsTones) {
    // At tempo 120 a quarter note is 9.1 ticks, so L30 gives 4 * 9.1 / 30 = 1.2133, L8 gives 4.55
    // and a dotted quarter 13.65. A rest adds time but no log entry. A lone note leaves the clock
    // at 0 because playing returns once it has started.
    const TuneCase cases[] = {
        {"L30GC", {"783.991 1.213", "523.251 1.213"}, 1.2133},
        {"L30CG", {"523.251 1.213", "783.991 1.213"}, 1.2133},
        {"L30b", {"987.767 1.213"}, 0},
        {"c", {"523.251 9.1"}, 0},  // a quarter note at tempo 120 is half a second
        {"L8 A; a", {"880 4.55", "880 4.55"}, 4.55},
        {"O3C#4.", {"277.183 13.65"}, 0},
        {"L4P4C", {"523.251 9.1"}, 9.1},
    };
    for (const TuneCase& c : cases) {
        SCOPED_TRACE(c.music);
        // Each tune gets its own host, so its clock starts at 0 and its log holds no earlier
        // notes.
        HeadlessHost fresh{{}};
        Machine services_machine;
        PcServices services{fresh, services_machine};
        services.sound.play_tune(c.music);
        EXPECT_EQ(fresh.sound_log(), c.tones);
        EXPECT_NEAR(fresh.now_ticks(), c.ticks_after, 1e-3);
    }
}

TEST_F(Speaker, BadMusicIsAnIllegalCall) {
    for (const char* music : {"X", "L0C", "L65C", "O7", "C65", "T10", "N85", "M", "MZ"}) {
        SCOPED_TRACE(music);
        try {
            pc.sound.play_tune(music);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& f) {
            EXPECT_EQ(f.code, 5);
        }
    }
}

TEST_F(Speaker, RandomUnitFollowsItsSequenceFromFive) {
    const double expected[] = {2814644, 2987687, 9123534};
    // Dividing by 16777216, which is 2 to the 24th, scales the sequence to fractions below 1
    // without rounding.
    for (double x : expected) EXPECT_DOUBLE_EQ(pc.random.next_unit(), x / 16777216);
    HeadlessHost other{{}};
    Machine again_machine;
    PcServices again{other, again_machine};
    EXPECT_DOUBLE_EQ(again.random.next_unit(), expected[0] / 16777216);  // every run starts alike
}

}  // namespace
