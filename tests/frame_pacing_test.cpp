// The window's present logic: what a pass of the host loop shows, and when.
#include <gtest/gtest.h>

#include "host/frame_pacing.h"

namespace {

enum class Event { none, key, redraw };
enum class Change { none, memory, registers, blink };

// One pass of the loop: the event is reported first, then the change is made, then a frame is
// asked for at at_ms.
struct Step {
    const char* what;
    Event event;
    Change change;
    std::uint64_t at_ms;
    bool presented;
};

// Each sequence starts right after a frame was shown at 1000 ms.
void run_steps(const std::vector<Step>& steps) {
    // These live through the whole sequence, so a step's result depends on the steps before it,
    // and reordering a table changes its meaning.
    FramePacer pacer;
    Adapter adapter;
    bool blink_on = true;
    ASSERT_TRUE(pacer.take_frame(adapter, blink_on, 1000)) << "the first pass shows a frame";
    // Counting up makes a memory step write a value different from the one before; writing the
    // same byte again would be no change to show.
    std::uint8_t next = 1;
    for (const Step& s : steps) {
        if (s.event == Event::key) pacer.key_arrived();
        if (s.event == Event::redraw) pacer.must_redraw();
        switch (s.change) {
            case Change::memory: adapter.memory[100] = next++; break;
            case Change::registers: adapter.color_select ^= 0x20; break;
            case Change::blink: blink_on = !blink_on; break;
            case Change::none: break;
        }
        EXPECT_EQ(pacer.take_frame(adapter, blink_on, s.at_ms), s.presented) << s.what;
    }
}

// The waiting change is shown at 1019, 16 ms after the frame at 1003. The key at 1020 then gets
// its frame 1 ms later, without waiting for the interval.
TEST(FramePacing, AKeyThatChangesTheScreenIsShownInTheSamePass) {
    run_steps({
        {"a key drawing 3 ms after a frame", Event::key, Change::memory, 1003, true},
        {"a change with no key 2 ms later waits", Event::none, Change::memory, 1005, false},
        {"and is shown a frame interval after the last", Event::none, Change::none, 1019, true},
        {"a second key answered at once", Event::key, Change::registers, 1020, true},
    });
}

// The boundary lies between 15 and 16 ms after the frame at 1000. The change made at 1005 stays
// pending, so the pass at 1016 shows it though nothing changes in that step.
TEST(FramePacing, WithoutAKeyChangesAreShownAtMostOnceAFrameInterval) {
    run_steps({
        {"memory changed 5 ms after a frame", Event::none, Change::memory, 1005, false},
        {"still too soon", Event::none, Change::none, 1015, false},
        {"one frame interval on", Event::none, Change::none, 1016, true},
        {"nothing changed since", Event::none, Change::none, 1100, false},
        {"the blink phase turned", Event::none, Change::blink, 1300, true},
        {"a register changed", Event::none, Change::registers, 1400, true},
    });
}

// At 1030 the interval has long passed since the redraw at 1005, yet no frame is due because
// nothing differs.
TEST(FramePacing, AKeyOrRedrawWithNothingNewShowsOnlyWhatMustBeShown) {
    run_steps({
        {"a key that changes nothing", Event::key, Change::none, 1003, false},
        // The key is still unanswered: the screen it changes later comes at once.
        {"its change a moment later", Event::none, Change::memory, 1004, true},
        {"an exposed window is redrawn at once", Event::redraw, Change::none, 1005, true},
        {"after which nothing is due", Event::none, Change::none, 1030, false},
    });
}

}  // namespace
