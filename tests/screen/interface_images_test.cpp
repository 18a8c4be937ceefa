// The cursor image, the colour marker and the coordinate read-out may be drawn wherever a
// replay, a deformation or an early call leaves the session: they never fault, the cursor
// drawn twice restores the picture, and the read-out keeps to its place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "command_fixture.h"
#include "screen/screen.h"
#include "support/graphics_text.h"
#include "support/pattern.h"

namespace {

// Finite but far beyond the range of int, where a plain float-to-int conversion is undefined
// behaviour. The NaN below is a separate case because it compares false with every bound, so a
// range check must be written to reject it too.
constexpr float huge = 1e30f;
constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

TEST(CursorImage, AnywhereItNeverFaultsAndTwiceRestores) {
    // The positions straddle an edge (-3 or 318,198), lie wholly outside, or overflow an int.
    // 637,195 is near the right edge only in mode 2, which is 640 wide; in mode 1 it is off the
    // screen.
    const struct {
        float x, y;
    } positions[] = {
        {160, 100},   {-3, 100},    {-40, -40},       {330, 100},    {700, 100},   {318, 198},
        {637, 195},   {638, 199},   {100, 260},       {huge, 100},   {-huge, 100}, {100, huge},
        {100, -huge}, {huge, huge}, {nan_value, 100}, {3e9f, -3e9f},
    };
    for (const int mode : {1, 2}) {
        for (const auto& at : positions) {
            CommandFixture f;
            f.pc.graphics.set_screen_mode(mode);
            draw_pattern(f.pc);
            const DisplayMemory before = f.pc.graphics.adapter().memory;
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " at " << at.x << "," << at.y);
            // Drawing by XOR is its own inverse: a pixel of 2 becomes 2^3 = 1, then 1^3 = 2 again.
            // A cursor clipped differently on the second call would leave marks behind.
            EXPECT_NO_THROW(xor_cursor_at(f.program, at.x, at.y));
            EXPECT_NO_THROW(xor_cursor_at(f.program, at.x, at.y));
            EXPECT_EQ(f.pc.graphics.adapter().memory, before);
        }
    }
}

TEST(CursorImage, ShownWhereItFitsOnly) {
    CommandFixture f;
    xor_cursor_at(f.program, 160, 100);
    // The position is the image's centre, so its corner lies two pixels up and left: 160-2, 100-2.
    // On the blank screen 0^3 gives 3.
    EXPECT_EQ(f.pc.graphics.read_pixel(158, 98), 3);   // the square's corner
    EXPECT_EQ(f.pc.graphics.read_pixel(160, 100), 0);  // its empty centre
    CommandFixture g;
    xor_cursor_at(g.program, huge, huge);
    EXPECT_EQ(g.pc.graphics.adapter().memory, DisplayMemory{});  // nothing of it shows
}

TEST(CursorImage, BeforeItIsCapturedOrOnTheTextScreenNothingIsDrawn) {
    HeadlessHost host({});
    Machine machine;
    Program p{host, machine};  // no start-up: the image is still empty
    p.pc.graphics.set_screen_mode(1);
    EXPECT_NO_THROW(show_cursor(p));
    EXPECT_EQ(p.pc.graphics.adapter().memory, DisplayMemory{});

    CommandFixture f;
    f.pc.graphics.set_screen_mode(0);
    // Compared with its own snapshot, since a blank text page holds space characters and not zero
    // bytes.
    const DisplayMemory text_page = f.pc.graphics.adapter().memory;
    EXPECT_NO_THROW(show_cursor(f.program));
    EXPECT_EQ(f.pc.graphics.adapter().memory, text_page);
}

TEST(ColourBar, WithoutTheCapturedMarkerOnlyTheSwatchesAreDrawn) {
    HeadlessHost host({});
    Machine machine;
    Program p{host, machine};
    p.pc.graphics.set_screen_mode(1);
    EXPECT_NO_THROW(draw_colour_bar(p));
    // Column 20 of each swatch is where the marker's stroke would end, so a marker drawn there
    // would show as an inverted colour.
    for (int colour = 0; colour < 4; ++colour)
        EXPECT_EQ(p.pc.graphics.read_pixel(colour * 52 + 20, 198), colour);
}

TEST(ColourBar, MarkerInvertsTheStrokeOfTheCurrentColour) {
    for (const int colour : {0, 1, 2, 3}) {
        CommandFixture f;
        f.s().display.colour = colour;
        draw_colour_bar(f.program);
        // For colour 2 the stroke runs from x = 114 to 124 and reads 2^3 = 1; x = 125 and the row
        // above still read 2.
        const int x = colour * 52 + 10;
        EXPECT_EQ(f.pc.graphics.read_pixel(x, 198), colour ^ 3) << colour;
        EXPECT_EQ(f.pc.graphics.read_pixel(x + 10, 198), colour ^ 3) << colour;
        EXPECT_EQ(f.pc.graphics.read_pixel(x + 11, 198), colour) << colour;
        EXPECT_EQ(f.pc.graphics.read_pixel(x, 197), colour) << colour;
    }
}

TEST(CoordinateReadOut, AValueTooWideForItsFieldKeepsToSixteenColumns) {
    struct Case {
        float x, y;  // the deformed position shown
        const char* text;
    };
    // Each value gets seven columns and a space. 9999.99 just fits; 15860.00 does not, so it loses
    // its decimals and gains a %. 1234567 with its % would need eight, so it turns to exponent
    // form.
    const Case cases[] = {
        {15860, 100, " %15860  100.00 "},         {-1000, -99999, " %-1000 %-99999 "},
        {9999.99f, -999.99f, "9999.99 -999.99 "}, {123456789.0f, 5e20f, " %1E+08  %5E+20 "},
        {-3e38f, 1234567.0f, "%-3E+38  %1E+06 "},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        Session& s = f.s();
        // A deformation that only moves the picture, so the read-out shows cursor + shift.
        s.deform.bypass = 0;
        // No rotation and no shift, so the expected text is simply the cursor's own position.
        s.deform.record_cos = 1;
        s.deform.record_sin = 0;
        s.deform.translation_x = 0;
        s.deform.translation_y = 0;
        s.deform.centre_x = s.deform.centre_y = 0;
        s.cursor.x = c.x;
        s.cursor.y = c.y;
        show_coordinates(f.program);
        EXPECT_TRUE(shows_text(f.pc, 1, 1, c.text)) << c.text;
        // Sixteen columns of eight pixels end at x = 128; the second text row is checked from x =
        // 0 to catch a read-out that wraps.
        for (int y = 0; y < 16; ++y)
            for (int x = y < 8 ? 128 : 0; x < 320; ++x)
                ASSERT_EQ(f.pc.graphics.read_pixel(x, y), 0) << c.text;
    }
}

}  // namespace
