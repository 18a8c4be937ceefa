// The graphics cursor, its read-out and the reference point; the colour bar, background,
// palettes, display types and the two clean views.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/commands.h"
#include "screen/screen.h"
#include "support/run_cgadraw.h"
#include "support/started_program.h"
#include "vector/vector.h"

namespace {

// Moves the cursor image to (x, y) as a command would.
void place_cursor(StartedProgram& run, float x, float y) {
    Session& s = run.session;
    // The image is drawn with xor, so drawing it again where it is shown takes it off. This has to
    // come before shown_x and shown_y change, or the old image would stay behind and a stray one
    // would appear.
    xor_cursor_at(run.program, s.cursor.shown_x, s.cursor.shown_y);
    s.cursor.x = s.cursor.shown_x = x;
    s.cursor.y = s.cursor.shown_y = y;
    show_cursor(run.program);
}

// Row 1 as print_formatted draws the two numbers on an empty screen of the given mode.
std::vector<int> read_out_pixels(float x, float y, int mode = 1) {
    // A separate host and machine supply the expected pixels, so the session under test is not
    // touched by working them out.
    HeadlessHost host({});
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(mode);
    pc.text.locate(1, 1);
    // The format is eight characters long, so two numbers fill 16 columns of 8 pixels: the 128
    // pixels compared in 320x200.
    pc.text.print_formatted("####.## ", {x, y}, true);
    std::vector<int> pixels;
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 128 * mode; ++px) pixels.push_back(pc.graphics.read_pixel(px, py));
    return pixels;
}

// Collects the pixels row by row in the same order as read_out_pixels, so that the two vectors can
// be compared directly.
std::vector<int> row_one(const PcServices& pc, int mode = 1) {
    std::vector<int> pixels;
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 128 * mode; ++px) pixels.push_back(pc.graphics.read_pixel(px, py));
    return pixels;
}

TEST(MoveCursor, StepsAndBounds) {
    // Arrow and corner keys are given by scan code with a step of 1, digits by character code with
    // a step of 10. Each row holds the start, the key, the expected end and the number of bound
    // tones.
    const struct {
        int mode;
        float x, y;
        int key_code, step;
        float to_x, to_y;
        std::size_t bound_tones;
    } cases[] = {
        {1, 160, 100, 77, 1, 161, 100, 0},   // Right
        {1, 160, 100, 54, 10, 170, 100, 0},  // "6"
        {1, 160, 100, 71, 1, 159, 99, 0},    // Home: up-left
        {1, 160, 100, 73, 1, 161, 99, 0},    // PgUp: up-right
        {1, 160, 100, 79, 1, 159, 101, 0},   // End: down-left
        {1, 160, 100, 81, 1, 161, 101, 0},   // PgDn: down-right
        {1, 160, 100, 55, 10, 150, 90, 0},   // "7"
        {1, 160, 100, 57, 10, 170, 90, 0},   // "9"
        {1, 160, 100, 51, 10, 170, 110, 0},  // "3"
        {1, 160, 100, 48, 10, 150, 110, 0},  // "0" as "1"
        {1, 160, 100, 58, 10, 150, 110, 0},  // ":" as "1"
        {1, 160, 100, 53, 10, 160, 100, 0},  // "5": no move, no tone
        {1, 160, 100, 74, 1, 160, 100, 0},   // keypad minus: nothing
        {1, 316, 100, 54, 10, 317, 100, 1},  // right bound 317
        {2, 636, 100, 54, 10, 637, 100, 1},  // 637 in 640x200
        {1, 4, 100, 52, 10, 3, 100, 1},      // left bound 3
        {1, 160, 5, 56, 10, 160, 2, 1},      // top bound 2
        {1, 160, 190, 50, 10, 160, 195, 1},  // bottom bound 195
        {1, 5, 5, 55, 10, 3, 2, 2},          // two bounds at once, two tones
        {1, 160, 199, 78, 1, 160, 195, 1},   // 74/76/78 still check the lower bounds
    };
    for (const auto& c : cases) {
        StartedProgram run;
        Session& s = run.session;
        // The mode is set by hand in the adapter and the session alike, since move_cursor is
        // called here without the display type command. The image is then drawn in the new mode,
        // so that place_cursor has one to take off.
        if (c.mode == 2) {
            run.pc.graphics.set_screen_mode(2);
            s.display.mode = 2;
            s.display.x_max = 639;
            show_cursor(run.program);
        }
        place_cursor(run, c.x, c.y);
        move_cursor(run.program, c.key_code, c.step);
        EXPECT_EQ(s.cursor.x, c.to_x) << c.key_code << " from " << c.x << "," << c.y;
        EXPECT_EQ(s.cursor.y, c.to_y) << c.key_code << " from " << c.x << "," << c.y;
        EXPECT_EQ(s.cursor.shown_x, c.to_x);
        EXPECT_EQ(s.cursor.shown_y, c.to_y);
        // One "300 2" tone is logged for each bound that stops the cursor. From (5, 5) the "7"
        // would lead to (-5, -5); x stops at 3 and y at 2, which makes two tones.
        EXPECT_EQ(run.tones("300 2"), c.bound_tones) << c.key_code << " from " << c.x << "," << c.y;
    }
}

TEST(MoveCursor, MovesTheImageAndRefreshesTheReadOut) {
    StartedProgram run;
    run.press({"6"});
    // The area takes in the old image at x 158 to 162 as well as the new one at 168 to 172, so an
    // image left behind fails the test too.
    for (int y = 96; y <= 104; ++y) {
        for (int x = 150; x <= 176; ++x) {
            const bool edge = x >= 168 && x <= 172 && y >= 98 && y <= 102 &&
                              (x == 168 || x == 172 || y == 98 || y == 102);
            ASSERT_EQ(run.pc.graphics.read_pixel(x, y), edge ? 3 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(row_one(run.pc), read_out_pixels(170, 100));

    // "5" moves nothing but writes the read-out again.
    run.pc.text.locate(1, 1);
    // Sixteen characters cover the whole read-out, so the comparison below can only succeed if "5"
    // really writes it again.
    run.pc.text.print_text("################");
    run.press({"5"});
    EXPECT_EQ(row_one(run.pc), read_out_pixels(170, 100));
    EXPECT_TRUE(run.host.sound_log().empty());
}

TEST(MoveCursor, RightBoundIn640DrawsTheImageThatFits) {
    StartedProgram run;
    run.press({extended_key(92), "2", "\r"});
    place_cursor(run, 630, 100);
    // Taken with the cursor at 630, where the whole image fits. The test comes back to this
    // position at the end to compare.
    const DisplayMemory before = run.pc.graphics.adapter().memory;
    run.press({"6"});  // to 637: the 10-pixel image would reach x 644
    EXPECT_EQ(run.session.cursor.x, 637);
    // The image starts two pixels left of the cursor, at 635, so five of its ten columns fit. The
    // top row is solid and shows all five.
    for (int x = 632; x <= 639; ++x)
        EXPECT_EQ(run.pc.graphics.read_pixel(x, 98), x >= 635 ? 1 : 0) << x;
    // In a middle row only the two-pixel left side is lit; the right side would lie at 643 and
    // 644, beyond the screen.
    for (int x = 632; x <= 639; ++x)
        EXPECT_EQ(run.pc.graphics.read_pixel(x, 100), x == 635 || x == 636 ? 1 : 0) << x;
    run.press({"4"});  // back to 627: the clipped image comes off cleanly
    place_cursor(run, 630, 100);
    // Only the strip round the cursor is compared, because the read-out in row 1 has been
    // rewritten by the moves. The saved memory holds eight pixels a byte, leftmost in the highest
    // bit: x 635 is byte 79 of its row, shifted right by 4.
    for (int y = 96; y <= 104; ++y) {
        for (int x = 600; x < 640; ++x)
            ASSERT_EQ(
                run.pc.graphics.read_pixel(x, y),
                before[static_cast<std::size_t>(scan_line_offset(y) + x / 8)] >> (7 - x % 8) & 1)
                << x << "," << y;
    }
}

// Deformation with a single scale factor and rotation, as the dialog leaves it.
void deform(Session& s, float scale, float degrees) {
    // The angle is the negative of the rotation: 90 degrees give a rotation of 1.57075 and an
    // angle of -1.57075. Replay takes its sine and cosine from the angle, recording from the
    // opposite angle, so that one undoes the turn of the other.
    const float angle = -degrees * 0.017452778f;
    s.deform.bypass = 0;
    s.deform.scale_x = s.deform.scale_y = scale;
    s.deform.centre_x = 160;
    s.deform.centre_y = 100;
    s.deform.rotation = -angle;
    s.deform.angle = angle;
    s.deform.replay_sin = std::sin(angle);
    s.deform.replay_cos = std::cos(angle);
    s.deform.record_sin = std::sin(-angle);
    s.deform.record_cos = std::cos(-angle);
}

TEST(MoveCursor, DeformationGuardPullsBackAndAlwaysEnds) {
    const struct {
        float scale, degrees;
        float x, y;
        int key_code;
        float to_x, to_y;
        std::size_t guard_tones;
    } cases[] = {
        // Deformed x = (x - 160) / 0.1 + 160: 250 gives 1060, 243 is the last within 999.
        {0.1f, 0, 240, 100, 54, 243, 100, 7},
        // The same on y: 100 + (y - 100) * 10 > 999 from y 190.
        {0.1f, 0, 160, 180, 50, 160, 189, 1},
        // A negative scale turns the direction round: 70 gives 1060, 77 is within.
        {-0.1f, 0, 80, 100, 52, 77, 100, 7},
        // Half a turn does the same.
        {0.1f, 180, 80, 100, 52, 77, 100, 7},
        // A quarter turn: the screen x does not move the deformed x; nothing to step, it ends.
        {0.1f, 90, 160, 20, 56, 160, 10, 0},
    };
    // The guard steps back one pixel at a time with one "600 1" tone each. The first case goes
    // from 240 to 250 and returns to 243 in seven steps, as 244 would still give 1000. In the
    // quarter turn no step in x can help, so a guard that waited for the value to fit would hang
    // the test.
    for (const auto& c : cases) {
        StartedProgram run;
        deform(run.session, c.scale, c.degrees);
        place_cursor(run, c.x, c.y);
        move_cursor(run.program, c.key_code, 10);
        EXPECT_EQ(run.session.cursor.x, c.to_x) << c.scale << " " << c.degrees;
        EXPECT_EQ(run.session.cursor.y, c.to_y) << c.scale << " " << c.degrees;
        EXPECT_EQ(run.tones("600 1"), c.guard_tones) << c.scale << " " << c.degrees;
    }
}

TEST(Coordinates, ShowDeformedPositionWhileDeforming) {
    StartedProgram run;
    deform(run.session, 0.1f, 0);
    place_cursor(run, 240, 100);
    run.press({"6"});
    // The move to 250 is pulled back to 243, and (243 - 160) / 0.1 + 160 is 990. The y of 100 is
    // the centre of the deformation and stays 100.
    EXPECT_EQ(row_one(run.pc), read_out_pixels(990, 100));
}

TEST(Coordinates, ToggleHidesHomesAndShowsAgain) {
    StartedProgram run;
    run.press({"6", extended_key(102)});
    EXPECT_FALSE(run.session.cursor.coordinate_display);
    // Hiding the read-out also sends the cursor home: "6" had taken it to 170.
    EXPECT_EQ(run.session.cursor.x, 160);
    const std::vector<int> blank(8 * 128, 0);
    EXPECT_EQ(row_one(run.pc), blank);
    run.press({"6", extended_key(67)});  // moves and F9 print nothing now
    EXPECT_EQ(row_one(run.pc), blank);
    run.press({extended_key(102)});
    EXPECT_TRUE(run.session.cursor.coordinate_display);
    EXPECT_EQ(row_one(run.pc), read_out_pixels(160, 100));
}

TEST(HomeCursor, CentreOfEachMode) {
    // The arrows leave the cursor at (327, 97), where the image covers x 325 to 334 and y 95 to
    // 99. That overlaps the area checked below, so an image that F9 failed to take off would show.
    const RunResult r = run_cgadraw("Enter Enter S-F9 \"2\" Enter Right*7 Up*3 F9");
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    // The 10x5 image at (318..327, 98..102): full top and bottom rows, two-pixel sides.
    for (int y = 97; y <= 103; ++y) {
        for (int x = 314; x <= 331; ++x) {
            const bool inside = x >= 318 && x <= 327 && y >= 98 && y <= 102;
            const bool lit = inside && (y == 98 || y == 102 || x <= 319 || x >= 326);
            ASSERT_EQ(r.pixel(x, y, 2), lit ? 1 : 0) << x << "," << y;
        }
    }
}

TEST(ReferencePoint, PlotsAtTheCursorAndRecordsIt) {
    StartedProgram run;
    run.press({"6", "2", extended_key(68)});
    EXPECT_EQ(run.session.cursor.ref_x, 170);
    EXPECT_EQ(run.session.cursor.ref_y, 110);
    // The cursor image is only an outline and leaves its centre alone, so a lit pixel here can
    // only be the plotted point.
    EXPECT_EQ(run.pc.graphics.read_pixel(170, 110), 3);  // inside the image's outline
    EXPECT_EQ(run.pc.graphics.read_pixel(168, 108), 3);  // the image is back
    // The list already starts with four blanks and the backquote, which is the letter recorded for
    // colour 3. The point follows as a full stop and two number fields.
    EXPECT_EQ(run.session.lists.command_list[0], "    `." + number_field(170) + number_field(110));
}

TEST(ColourBar, TwoSwatchesAfterChangingTo640) {
    const RunResult r = run_cgadraw("Enter Enter S-F9 \"2\" Enter");
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    for (int y = 197; y <= 199; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The swatch of colour 0 is black and cannot be told from the background, so only the
            // swatch of colour 1 shows, at 52 to 102. The marker is drawn with xor and therefore
            // darkens the part of it that it covers.
            int expected = x >= 52 && x <= 102 ? 1 : 0;
            if (y == 198 && x >= 62 && x <= 83) expected ^= 1;  // the marker, 22 pixels
            ASSERT_EQ(r.pixel(x, y, 2), expected) << x << "," << y;
        }
    }
}

TEST(DisplayTypes, ChangeResetsCursorColourAndFrame) {
    StartedProgram run;
    run.press({extended_key(92), "2", "\r"});
    // A reference, not a copy: the checks after the second change must see the session as it is
    // then.
    const Session& s = run.session;
    EXPECT_EQ(run.pc.graphics.screen_mode(), 2);
    EXPECT_EQ(s.display.mode, 2);
    EXPECT_EQ(s.display.x_max, 639);
    EXPECT_EQ(s.display.colour, 1);
    EXPECT_EQ(s.cursor.x, 320);
    EXPECT_EQ(s.cursor.y, 100);
    EXPECT_EQ(s.frame.left, 320);
    // The frame is 20 pixels wide in 640x200 and 10 in 320x200, starting at the horizontal centre
    // in both.
    EXPECT_EQ(s.frame.right, 340);
    EXPECT_EQ(s.frame.shown_right, 340);
    EXPECT_EQ(s.frame.top, 90);
    EXPECT_EQ(s.frame.bottom, 100);
    EXPECT_EQ(s.deform.centre_x, 320);
    run.press({extended_key(92), "1", "\r"});
    EXPECT_EQ(run.pc.graphics.screen_mode(), 1);
    EXPECT_EQ(s.display.x_max, 319);
    EXPECT_EQ(s.display.colour, 3);
    EXPECT_EQ(s.cursor.x, 160);
    EXPECT_EQ(s.frame.right, 170);
    EXPECT_EQ(s.deform.centre_x, 160);
}

TEST(DisplayTypes, OnePointFiveCountsAsAChangeTheSameNumberDoesNot) {
    StartedProgram run;
    run.press({"6", "6", "8", extended_key(68)});  // a point at (180, 90)
    const DisplayMemory before = run.pc.graphics.adapter().memory;
    // The answer equals the type in force, so the command must leave picture and cursor alone.
    run.press({extended_key(92), "1", "\r"});
    EXPECT_TRUE(run.pc.graphics.adapter().memory == before);
    EXPECT_EQ(run.session.cursor.x, 180);

    // Out-of-range answers are refused until one fits.
    run.press({extended_key(92), "3", "\r", "0", "\r", "1", ".", "5", "\r"});
    // 3 and 0 are out of range. 1.5 is accepted and differs from the current 1, so the whole
    // change is carried out although the mode ends up as 1 again.
    EXPECT_EQ(run.session.display.mode, 1);
    // Only x returns to the centre; y keeps the 90 it had before the change.
    EXPECT_EQ(run.session.cursor.x, 160);
    EXPECT_EQ(run.session.cursor.y, 90);
    EXPECT_EQ(run.pc.graphics.read_pixel(180, 90), 0);  // the picture is gone
    EXPECT_EQ(run.pc.graphics.read_pixel(158, 88), 3);  // the image at (160, 90)
}

TEST(Background, CyclesBackToTheStart) {
    StartedProgram run;
    const std::uint8_t start = run.pc.graphics.adapter().color_select;
    run.press({extended_key(84)});
    EXPECT_EQ(run.session.display.background, 9);
    EXPECT_EQ(run.pc.graphics.adapter().color_select & 0x1F, 0x19);  // colour 9, bright set
    // With the press above this makes 24 steps, which lead from the starting 8 round to 0. Eight
    // more bring back 8 and the register value saved at the start.
    for (int i = 1; i < 24; ++i) run.press({extended_key(84)});
    EXPECT_EQ(run.session.display.background, 0);
    EXPECT_EQ(run.pc.graphics.adapter().color_select & 0x1F, 0x00);
    for (int i = 0; i < 8; ++i) run.press({extended_key(84)});
    EXPECT_EQ(run.session.display.background, 8);
    EXPECT_EQ(run.pc.graphics.adapter().color_select, start);

    run.press({extended_key(92), "2", "\r"});
    run.press({extended_key(84)});
    EXPECT_EQ(run.pc.graphics.adapter().color_select, 9);  // written unchanged in 640x200
    // In 640x200 the cycle is checked over 256 presses, counting the one above, and must end on
    // the 8 it began with.
    for (int i = 1; i < 256; ++i) run.press({extended_key(84)});
    EXPECT_EQ(run.session.display.background, 8);
    EXPECT_EQ(run.pc.graphics.adapter().color_select, 8);
}

TEST(Palette, CyclesThroughTheRegisterSettings) {
    StartedProgram run;
    // Palettes 0 and 1 share the mode control value 0x0A in 320x200 and differ in bit 5 of the
    // colour select register, so that bit is checked for these two.
    const struct {
        float palette;
        std::uint8_t mode_control;
        int palette_bit;  // -1: not checked
    } mode_1[] = {{1, 0x0A, 1}, {2, 0x0E, -1}, {3, 0xBE, -1}, {0, 0x0A, 0}, {1, 0x0A, 1}};
    for (const auto& step : mode_1) {
        run.press({extended_key(85)});
        EXPECT_EQ(run.session.display.palette, step.palette);
        EXPECT_EQ(run.pc.graphics.adapter().mode_control, step.mode_control) << step.palette;
        if (step.palette_bit >= 0) {
            EXPECT_EQ(run.pc.graphics.adapter().color_select >> 5 & 1, step.palette_bit)
                << step.palette;
        }
    }
    // The palette number survives the change of mode: it stood at 1, so the next press gives 2.
    run.press({extended_key(92), "2", "\r"});
    const struct {
        float palette;
        std::uint8_t mode_control;
    } mode_2[] = {{2, 0x0E}, {3, 0x1A}, {0, 0x1A}, {1, 0x0A}};
    for (const auto& step : mode_2) {
        run.press({extended_key(85)});
        EXPECT_EQ(run.session.display.palette, step.palette);
        EXPECT_EQ(run.pc.graphics.adapter().mode_control, step.mode_control) << step.palette;
    }
    // The later press to palette 1 leaves this register alone, so the value set for palette 0 is
    // still there.
    EXPECT_EQ(run.pc.graphics.adapter().color_select, 0x07);  // palette 0 set lit pixels white
}

TEST(CleanViews, WhileWaitingOnlyThePictureIsShown) {
    for (const char* key : {"A-F1", "A-F9"}) {
        // The script ends with the view's key, so the run stops while the view waits and the
        // result holds the screen as shown then. Every pixel is compared, so bar, read-out and
        // cursor image must all be gone.
        const RunResult r = run_cgadraw(std::string("Enter Enter F10 Right*4 ") + key);
        ASSERT_EQ(r.exit_status, 0) << key << r.standard_error;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(r.pixel(x, y), x == 160 && y == 100 ? 3 : 0)
                    << key << " " << x << "," << y;
        }
    }
}

// A picture reaching into every margin, then the view and a key.
void check_margins_after(const std::string& key) {
    StartedProgram run;
    // The fill covers the bar, the read-out and the cursor image too, so all three are drawn again
    // to restore the state that stands between commands.
    run.pc.graphics.fill_box(0, 0, 319, 199, 2);
    draw_colour_bar(run.program);
    show_coordinates(run.program);
    show_cursor(run.program);
    // The view waits for a key; "x" ends it, and the checks below look at the screen put back
    // afterwards.
    run.press({extended_key(key == "A-F1" ? 104 : 112), "x"});
    EXPECT_EQ(run.pc.graphics.screen_mode(), 1) << key;
    EXPECT_EQ(run.pc.graphics.adapter().mode_control, 0x0A) << key;
    for (int y = 8; y <= 196; ++y) {
        for (int x : {0, 1, 2, 318, 319})
            ASSERT_EQ(run.pc.graphics.read_pixel(x, y), 0) << key << " " << x << "," << y;
    }
    // Starts at 128 because the 16 characters of the read-out take up the columns to its left.
    for (int x = 128; x < 318; ++x) {
        for (int y : {0, 1, 2, 196})
            ASSERT_EQ(run.pc.graphics.read_pixel(x, y), 0) << key << " " << x << "," << y;
    }
    for (int x = 2; x <= 128; ++x)
        ASSERT_EQ(run.pc.graphics.read_pixel(x, 8), 0) << key << " " << x;
    for (int x = 207; x < 320; ++x)
        ASSERT_EQ(run.pc.graphics.read_pixel(x, 198), 0) << key << " " << x;
    EXPECT_EQ(run.pc.graphics.read_pixel(100, 100), 2) << key;  // the picture itself stays
    // Image colour 3 xor picture colour 2 gives 1. An image drawn twice, or not at all, would
    // leave 2 here.
    EXPECT_EQ(run.pc.graphics.read_pixel(158, 98), 1) << key;   // the image over colour 2, once
    EXPECT_EQ(run.pc.graphics.read_pixel(60, 198), 1) << key;   // the bar is back
    EXPECT_EQ(row_one(run.pc), read_out_pixels(160, 100)) << key;
}

TEST(CleanViews, MarginsStayBlankBarAndReadOutComeBack) {
    check_margins_after("A-F1");
    check_margins_after("A-F9");
}

TEST(CleanViews, HiresViewIn640KeepsTheMode) {
    StartedProgram run;
    run.press({extended_key(92), "2", "\r", extended_key(112), "x"});
    EXPECT_EQ(run.pc.graphics.screen_mode(), 2);
    EXPECT_EQ(run.session.cursor.x, 320);
    // The upper left corner of the image, two pixels left of and above the cursor at (320, 100).
    EXPECT_EQ(run.pc.graphics.read_pixel(318, 98), 1);
    EXPECT_EQ(run.pc.graphics.read_pixel(638, 100), 0);
}

}  // namespace
