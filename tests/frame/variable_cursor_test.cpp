// The variable cursor: its drawing, movement limits and tones, shape keys and cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"
#include "frame/frame.h"

namespace {

// Adds to the fixture one way to read the session's frame as left, top, right, bottom, so that a
// test compares all four sides in one check. The order is the same as that of the arguments the
// tests pass to f.frame(...).
struct Frame : CommandFixture {
    using CommandFixture::CommandFixture;
    std::vector<float> sides() const {
        const Session& f = program.session;
        return {f.frame.left, f.frame.top, f.frame.right, f.frame.bottom};
    }
};

// The background is filled with colour 1, so an inverted pixel reads 2 (1 xor 3). Both the side
// loops and the top and bottom loops reach the corners, such as (160, 90): a corner inverted twice
// would read 1 again and fail. Hiding the frame inverts the same pixels back to 1.
TEST(VariableCursor, EnterReturnsWithTheFirstFrameDrawnInverted) {
    Frame f("Enter");
    f.pc.graphics.fill_box(150, 80, 180, 110, 1);
    f.show();
    run_variable_cursor(f.program);
    EXPECT_EQ(f.sides(), (std::vector<float>{160, 90, 170, 100}));
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(f.pc.graphics.read_pixel(160, 90 + i), 2) << i;   // left side
        EXPECT_EQ(f.pc.graphics.read_pixel(170, 90 + i), 2) << i;   // right side
        EXPECT_EQ(f.pc.graphics.read_pixel(160 + i, 90), 2) << i;   // top side
        EXPECT_EQ(f.pc.graphics.read_pixel(160 + i, 100), 2) << i;  // bottom side
    }
    EXPECT_EQ(f.pc.graphics.read_pixel(165, 95), 1);
    EXPECT_EQ(f.pc.graphics.read_pixel(159, 95), 1);
    hide_frame(f.program);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(f.pc.graphics.read_pixel(160, 90 + i), 1) << i;
    EXPECT_EQ(f.pc.graphics.read_pixel(170, 100), 1);
}

TEST(VariableCursor, PushingRightHoldsTheRightSideThenTheLeft) {
    Frame f("\"6\"*16 Enter");
    run_variable_cursor(f.program);
    // Each press moves the frame 10 pixels from 160..170. After 14 presses the right side is at
    // 310; the 15th would reach 320 and is held at 319 with one tone, while the left goes on to
    // 310. The 16th holds the right again and stops the left at 317, which gives two more tones,
    // three in all.
    EXPECT_EQ(f.sides(), (std::vector<float>{317, 90, 319, 100}));
    // The 15th press stops the right side, the 16th both sides.
    EXPECT_EQ(f.tones("300 2"), 3);
}

TEST(VariableCursor, DownPastTheBottomPushesItPixelByPixel) {
    Frame f("Down Enter");
    f.frame(160, 95, 170, 100);
    run_variable_cursor(f.program);
    // Down moves the top side alone, from 95 by 10 to 105. It meets the bottom at 100 and pushes
    // it the last 5 pixels, with one tone for each of them.
    EXPECT_EQ(f.sides(), (std::vector<float>{160, 105, 170, 105}));
    EXPECT_EQ(f.tones("200 1"), 5);
}

TEST(VariableCursor, CtrlLeftGivesSinglePixelStepsForOneUseOnly) {
    Frame f("C-Left \"4\" C-Right \"4\" C-Left \"4\" Enter \"4\" Enter");
    run_variable_cursor(f.program);
    // The left side goes 160, 159 (single step), 149 (step of 10 after C-Right), 148 (single
    // again). The second use starts from that frame, but its step is 10 once more, so 148 becomes
    // 138.
    EXPECT_EQ(f.sides(), (std::vector<float>{148, 90, 158, 100}));
    run_variable_cursor(f.program);
    EXPECT_EQ(f.sides(), (std::vector<float>{138, 90, 148, 100}));
    // Each step key plays its own short tune.
    Frame tunes("");
    // The expected log comes from playing the tunes on a second machine, so the test doesn't
    // depend on how the log writes them. Equal logs also mean that the moves themselves made no
    // sound.
    for (const char* tune : {"L30C", "L30b", "L30C"}) tunes.pc.sound.play_tune(tune);
    EXPECT_EQ(f.host.sound_log(), tunes.host.sound_log());
}

TEST(VariableCursor, ShapeKeysSetTheFrameDirectly) {
    struct Case {
        const char* keys;
        int mode;
        std::vector<float> before, after;
        bool num_lock, beep;
    };
    // S keeps the bottom and the width and sets the height to 5/6 of the width in mode 1, 5/12 in
    // mode 2: width 60 gives 50 or 25, so the top becomes 150 - 50 = 100 or 150 - 25 = 125. In the
    // second case 40 - 50 falls above the screen, so the frame stays and the tone sounds. C
    // centres the frame, (319 - 60) / 2 cut down to 129; R and L put it against 317 and 2.
    const Case cases[] = {
        {"S", 1, {100, 20, 160, 150}, {100, 100, 160, 150}, false, false},
        {"s", 1, {100, 20, 160, 40}, {100, 20, 160, 40}, false, true},  // would pass y 2
        {"S", 2, {100, 20, 160, 150}, {100, 125, 160, 150}, false, false},
        {"C", 1, {10, 20, 70, 30}, {129, 20, 189, 30}, true, false},
        {"c", 2, {10, 20, 70, 30}, {289, 20, 349, 30}, true, false},
        {"R", 1, {100, 20, 160, 30}, {257, 20, 317, 30}, true, false},
        {"l", 1, {100, 20, 160, 30}, {2, 20, 62, 30}, true, false},
        {"N", 1, {100, 20, 160, 30}, {2, 100, 2, 100}, true, false},  // no text yet
    };
    for (const auto& c : cases) {
        Frame f(std::string("\"") + c.keys + "\" Enter");
        if (c.mode == 2) {
            // The adapter's mode and the session's idea of it are separate, so both have to be
            // set, together with the right limit that centring uses.
            f.pc.graphics.set_screen_mode(2);
            f.s().display.mode = 2;
            f.s().display.x_max = 639;
        }
        f.frame(c.before[0], c.before[1], c.before[2], c.before[3]);
        run_variable_cursor(f.program);
        EXPECT_EQ(f.sides(), c.after) << c.keys << " mode " << c.mode;
        EXPECT_EQ(f.host.num_lock(), c.num_lock) << c.keys;
        EXPECT_EQ(f.tones("800 4"), c.beep ? 1 : 0) << c.keys;
    }
}

// N gives the frame the current text's size at one font unit a pixel, as many characters as
// fit across the screen.
TEST(VariableCursor, NTakesTheSizeOfTheCurrentText) {
    struct Case {
        std::string text;
        std::vector<float> after;
    };
    const Case cases[] = {
        {"HELLO", {2, 70, 102, 100}},
        {std::string(40, 'W'), {2, 70, 302, 100}},  // 15 cells of 20 fit in 319
    };
    for (const auto& c : cases) {
        Frame f("\"n\" Enter");
        // The frame starts at left 2 with its bottom on 100. Five characters of 20 reach 102, and
        // a cell height of 30 puts the top at 70. Forty characters are cut to 15, as a 16th would
        // need 320 pixels.
        f.s().lettering.typed_text[0] = c.text;
        f.s().text.font_file_name = "FONT.1";
        f.s().text.cell_width = 20;
        f.s().text.cell_height = 30;
        run_variable_cursor(f.program);
        EXPECT_EQ(f.sides(), c.after) << c.text;
        EXPECT_TRUE(f.host.num_lock());
    }
}

TEST(VariableCursor, OtherKeysChangeNothingAndDrawNothing) {
    // The reference run gets nothing but Enter, so comparing the whole display memory catches a
    // stray pixel anywhere, not just near the frame.
    Frame f("\"0Qx?\" Home PgDn KP5 Space Tab Enter");
    f.pc.graphics.fill_box(0, 0, 319, 199, 2);
    Frame reference("Enter");
    reference.pc.graphics.fill_box(0, 0, 319, 199, 2);
    f.show();
    reference.show();
    run_variable_cursor(f.program);
    run_variable_cursor(reference.program);
    EXPECT_EQ(f.sides(), reference.sides());
    EXPECT_EQ(f.pc.graphics.adapter().memory, reference.pc.graphics.adapter().memory);
    EXPECT_TRUE(f.host.sound_log().empty());
}

TEST(VariableCursor, EscRemovesTheFrameWithTheToneAndCancels) {
    Frame f("\"6\" Up Esc");
    f.pc.graphics.fill_box(100, 50, 250, 150, 3);
    f.show();
    // Taken after the fill and before the frame is drawn, so equality at the end shows that the
    // inversions of the first frame and of both moves were all undone.
    const DisplayMemory before = f.pc.graphics.adapter().memory;
    EXPECT_THROW(run_variable_cursor(f.program), CommandCancelled);
    EXPECT_EQ(f.pc.graphics.adapter().memory, before);
    EXPECT_EQ(f.host.sound_log().back(), "1000 1");
    // The frame keeps where it was moved to for the next use.
    EXPECT_EQ(f.sides(), (std::vector<float>{170, 80, 180, 100}));
}

}  // namespace
