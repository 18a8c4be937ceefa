// The cursor image and the colour marker may be put wherever a replay or an early call leaves
// the session: they never fault, and drawing the cursor twice restores the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "command_fixture.h"
#include "drawing/drawing.h"
#include "support/pattern.h"

namespace {

// Far outside the range of int, so a plain conversion to int would be undefined; NaN also fails
// every ordered comparison, so a range test written as "outside if less or greater" lets it
// through.
constexpr float huge = 1e30f;
constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

TEST(CursorImage, AnywhereItNeverFaultsAndTwiceRestores) {
    // Places across an edge, just past one and far away. Mode 1 is 320 pixels wide and mode 2 is
    // 640, so x = 330 is off the first screen but on the second.
    const struct {
        float x, y;
    } positions[] = {
        {160, 100}, {-3, 100},   {-40, -40},    {330, 100},    {700, 100}, {318, 198},
        {637, 195}, {638, 199},  {100, 260},    {huge, 100},   {-huge, 100}, {100, huge},
        {100, -huge}, {huge, huge}, {nan_value, 100}, {3e9f, -3e9f},
    };
    for (const int mode : {1, 2}) {
        for (const auto& at : positions) {
            CommandFixture f;
            f.pc.set_screen_mode(mode);
            draw_pattern(f.pc);
            // A copy taken after the pattern is drawn, so the two XOR passes have varied pixels to
            // restore.
            const DisplayMemory before = f.pc.adapter().memory;
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " at " << at.x << "," << at.y);
            EXPECT_NO_THROW(xor_cursor_at(f.program, at.x, at.y));
            EXPECT_NO_THROW(xor_cursor_at(f.program, at.x, at.y));
            EXPECT_EQ(f.pc.adapter().memory, before);
        }
    }
}

TEST(CursorImage, ShownWhereItFitsOnly) {
    CommandFixture f;
    xor_cursor_at(f.program, 160, 100);
    // Two pixels up and left of the position; XOR with 3 on a blank screen gives 3.
    EXPECT_EQ(f.pc.read_pixel(158, 98), 3);  // the square's corner
    EXPECT_EQ(f.pc.read_pixel(160, 100), 0);  // its empty centre
    CommandFixture g;
    xor_cursor_at(g.program, huge, huge);
    EXPECT_EQ(g.pc.adapter().memory, DisplayMemory{});  // nothing of it shows
}

TEST(CursorImage, BeforeItIsCapturedOrOnTheTextScreenNothingIsDrawn) {
    HeadlessHost host({});
    DisplayServices pc(host);
    Program p(pc);  // no start-up: the image is still empty
    pc.set_screen_mode(1);
    EXPECT_NO_THROW(show_cursor(p));
    EXPECT_EQ(pc.adapter().memory, DisplayMemory{});

    CommandFixture f;
    f.pc.set_screen_mode(0);
    // The text page is not all zero as display memory need be, so it is compared with itself
    // before the call.
    const DisplayMemory text_page = f.pc.adapter().memory;
    EXPECT_NO_THROW(show_cursor(f.program));
    EXPECT_EQ(f.pc.adapter().memory, text_page);
}

TEST(ColourBar, WithoutTheCapturedMarkerOnlyTheSwatchesAreDrawn) {
    HeadlessHost host({});
    DisplayServices pc(host);
    Program p(pc);
    pc.set_screen_mode(1);
    EXPECT_NO_THROW(draw_colour_bar(p));
    // Reads x = 20, 72, 124 and 176, where a marker would invert its last pixel: the plain colour
    // there shows that none was drawn.
    for (int colour = 0; colour < 4; ++colour) EXPECT_EQ(pc.read_pixel(colour * 52 + 20, 198), colour);
}

TEST(ColourBar, MarkerInvertsTheStrokeOfTheCurrentColour) {
    for (const int colour : {0, 1, 2, 3}) {
        CommandFixture f;
        f.s().colour = static_cast<float>(colour);
        draw_colour_bar(f.program);
        // The stroke covers x to x + 10 on row 198. For colour 2 it runs from 114 to 124 and reads
        // 2 ^ 3 = 1, while 125 and the row above keep 2.
        const int x = colour * 52 + 10;
        EXPECT_EQ(f.pc.read_pixel(x, 198), colour ^ 3) << colour;
        EXPECT_EQ(f.pc.read_pixel(x + 10, 198), colour ^ 3) << colour;
        EXPECT_EQ(f.pc.read_pixel(x + 11, 198), colour) << colour;
        EXPECT_EQ(f.pc.read_pixel(x, 197), colour) << colour;
    }
}

}  // namespace
