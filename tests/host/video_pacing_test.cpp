// The window's present logic: what a pass of the host loop shows, and when.
#include "host/video_pacing.h"

#include <gtest/gtest.h>

namespace {

// What the pacer is told before a pass. A step's event is delivered first, then its change is
// made, and only then is the image asked for.
enum class Event { none, key, redraw };
enum class Change { none, memory, registers, blink, cursor_shown, cursor_hidden, cursor_moved };

struct Step {
    const char* what;
    Event event;
    Change change;
    std::uint64_t at_ms;
    bool presented;
    bool blink_only = false;  // when presented: nothing but the blink phase changed
    bool held = false;        // not presented: a changed picture waits for its interval
};

// Each sequence starts right after a image was shown at 1000 ms.
void run_steps(const std::vector<Step>& steps) {
    VideoPacer pacer;
    Adapter adapter;
    bool blink_on = true;
    // The steps' times are all measured from this image, so without it none of them is run.
    ASSERT_TRUE(pacer.take_image(adapter, blink_on, 1000)) << "the first pass shows an image";
    // Counting up makes every memory step store a value other than the one before, so it is a real
    // difference to the pacer.
    std::uint8_t next = 1;
    for (const Step& s : steps) {
        if (s.event == Event::key) pacer.key_arrived();
        if (s.event == Event::redraw) pacer.must_redraw();
        switch (s.change) {
            case Change::memory:
                adapter.memory[100] = next++;
                break;
            case Change::registers:
                // Flipping one bit changes the register every time, whatever it held.
                adapter.color_select ^= 0x20;
                break;
            case Change::blink:
                blink_on = !blink_on;
                break;
            case Change::cursor_shown:
                adapter.cursor_shown = true;
                break;
            case Change::cursor_hidden:
                adapter.cursor_shown = false;
                break;
            case Change::cursor_moved:
                ++adapter.cursor_column;
                break;
            case Change::none:
                break;
        }
        EXPECT_EQ(pacer.take_image(adapter, blink_on, s.at_ms), s.presented) << s.what;
        // blink_only() describes the image just taken, so it is looked at only when there was one;
        // image_waiting() is checked after every step.
        if (s.presented) {
            EXPECT_EQ(pacer.blink_only(), s.blink_only) << s.what;
        }
        EXPECT_EQ(pacer.image_waiting(), s.held) << s.what;
    }
}

// The interval runs from the image last shown, whatever caused it: after the key's image at 1003
// the waiting change comes at 1003 + 16 = 1019. The second key at 1020 does not wait, though only
// 1 ms has passed.
TEST(FramePacing, AKeyThatChangesTheScreenIsShownInTheSamePass) {
    run_steps({
        {"a key drawing 3 ms after an image", Event::key, Change::memory, 1003, true},
        {"a change with no key 2 ms later waits", Event::none, Change::memory, 1005, false, false,
         true},
        {"and is shown an image interval after the last", Event::none, Change::none, 1019, true},
        {"a second key answered at once", Event::key, Change::registers, 1020, true},
    });
}

// 15 ms after the image at 1000 is too soon and 16 ms is enough. The held change is shown then
// without any further change, and once shown it is no longer waiting.
TEST(FramePacing, WithoutAKeyChangesAreShownAtMostOnceAFrameInterval) {
    run_steps({
        {"memory changed 5 ms after an image", Event::none, Change::memory, 1005, false, false,
         true},
        {"still too soon", Event::none, Change::none, 1015, false, false, true},
        {"one image interval on", Event::none, Change::none, 1016, true},
        {"nothing changed since", Event::none, Change::none, 1100, false},
        {"the blink phase turned", Event::none, Change::blink, 1300, true, true},
        {"a register changed", Event::none, Change::registers, 1400, true},
    });
}

// A key is used up by the image it leads to, not by a pass that finds nothing new. That is why the
// change at 1004, only 4 ms after the last image, is not held back. A redraw shows even an
// unchanged picture, but just once.
TEST(FramePacing, AKeyOrRedrawWithNothingNewShowsOnlyWhatMustBeShown) {
    run_steps({
        {"a key that changes nothing", Event::key, Change::none, 1003, false},
        // The key is still unanswered: the screen it changes later comes at once.
        {"its change a moment later", Event::none, Change::memory, 1004, true},
        {"an exposed window is redrawn at once", Event::redraw, Change::none, 1005, true},
        {"after which nothing is due", Event::none, Change::none, 1030, false},
    });
}

// A hidden cursor's position must not count as a difference, or moving it would present identical
// images. The move at 1470 comes 3 ms after the blink's image and is shown only because of its
// key. A redraw together with a blink is not blink_only, since the whole window has to be painted.
TEST(FramePacing, TheTextCursorIsPartOfThePictureOnlyWhileShown) {
    run_steps({
        {"moved while hidden: nothing to see", Event::none, Change::cursor_moved, 1100, false},
        {"shown", Event::none, Change::cursor_shown, 1200, true},
        {"its blink", Event::none, Change::blink, 1467, true, true},
        {"moved while shown", Event::key, Change::cursor_moved, 1470, true},
        {"a redraw is more than a blink", Event::redraw, Change::blink, 1737, true},
        {"hidden", Event::none, Change::cursor_hidden, 1800, true},
        {"moved again while hidden", Event::none, Change::cursor_moved, 1900, false},
    });
}

TEST(FramePacing, TheBlinkPhaseMattersOnlyWhereSomethingBlinks) {
    struct Case {
        const char* what;
        std::uint8_t mode_control;
        int blinking_cell;  // -1: none
        bool cursor_shown;
        bool blinks;
    };
    // In the CGA's mode control register 0x20 turns blinking on, 0x08 turns the video on and 0x02
    // selects graphics. So 0x29 is text that can blink, 0x09 the same text without blinking, and
    // 0x02 graphics with the video off, where not even the cursor is seen.
    const Case cases[] = {
        {"a graphics screen", 0x0A, -1, false, false},
        {"the cursor over graphics", 0x1A, -1, true, true},
        {"text without blinking cells", 0x29, -1, false, false},
        {"a blinking cell, the last one", 0x29, 1999, false, true},
        {"the cursor over text", 0x29, -1, true, true},
        {"a blinking attribute with blinking off", 0x09, 0, false, false},
        {"attribute bytes of graphics", 0x0A, 0, false, false},
        {"the cursor with video off", 0x02, -1, true, false},
    };
    for (const Case& c : cases) {
        Adapter adapter;
        adapter.mode_control = c.mode_control;
        adapter.memory.fill(0x07);
        // A text cell is a character byte followed by its attribute, whose top bit asks for
        // blinking: 0x07 becomes 0x87. Cell 1999, the last of 80x25, has its attribute at 2 * 1999
        // + 1 = 3999, so a search that ends early would miss it.
        if (c.blinking_cell >= 0) adapter.memory[2 * c.blinking_cell + 1] = 0x87;
        adapter.cursor_shown = c.cursor_shown;
        EXPECT_EQ(shows_blinking(adapter), c.blinks) << c.what;
    }
}

}  // namespace
