// The drawing commands: what they draw, what they record, and how Esc and refusals leave
// the picture and the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/commands.h"
#include "dispatch/dispatch.h"
#include "frame/frame.h"
#include "host/headless_host.h"
#include "screen/screen.h"
#include "support/graphics_text.h"
#include "support/run_cgadraw.h"

namespace {

struct Drawing : CommandFixture {
    using CommandFixture::CommandFixture;
    void cursor(float x, float y) {
        s().cursor.x = s().cursor.shown_x = x;
        s().cursor.y = s().cursor.shown_y = y;
    }
    // What the command added to the list after the header and the start colour.
    std::string recorded() const { return program.session.lists.command_list[0].substr(5); }
    int pixel(int x, int y) const { return pc.graphics.read_pixel(x, y); }
    struct Pixel {
        int x, y, value;
    };
    void expect_pixels(std::initializer_list<Pixel> pixels) const {
        for (const Pixel& p : pixels)
            EXPECT_EQ(pixel(p.x, p.y), p.value) << "at (" << p.x << "," << p.y << ")";
    }
    void to_two_colour_mode() {
        pc.graphics.set_screen_mode(2);
        s().display.mode = 2;
        s().display.x_max = 639;
        s().display.colour = 1;
    }
};

TEST(SelectColour, FunctionKeysChooseAndRecordTheColour) {
    struct Case {
        int key_code, mode;
        float colour_after;
        const char* record;
        bool beep;
    };
    const Case cases[] = {
        {59, 1, 0, "[", false}, {60, 1, 1, "]", false}, {61, 1, 2, "'", false},
        {62, 1, 3, "`", false}, {60, 2, 1, "]", false}, {59, 2, 0, "[", false},
        {61, 2, 1, "", true},   {62, 2, 1, "", true},  // no colours 2 and 3 in 640x200
    };
    for (const auto& c : cases) {
        Drawing d;
        if (c.mode == 2) d.to_two_colour_mode();
        const DisplayMemory before = d.pc.graphics.adapter().memory;
        select_colour(d.program, c.key_code);
        EXPECT_EQ(d.s().display.colour, c.colour_after) << c.key_code << " mode " << c.mode;
        EXPECT_EQ(d.recorded(), c.record) << c.key_code;
        EXPECT_EQ(d.tones("800 4"), c.beep ? 1 : 0) << c.key_code;
        // The bar is drawn again unless the key was refused.
        EXPECT_EQ(d.pc.graphics.adapter().memory == before, c.beep) << c.key_code;
    }
}

TEST(SelectColour, ScreenCreateModeChangesTheColourButRecordsNothing) {
    Drawing d;
    d.s().files.create_mode = 2;
    select_colour(d.program, 60);
    EXPECT_EQ(d.s().display.colour, 1);
    EXPECT_EQ(d.s().lists.command_list[0], "    `");
    EXPECT_EQ(d.pixel(60, 198), 1);  // swatch 1
    EXPECT_EQ(d.pixel(65, 198), 2);  // the marker inverts the middle of its row
}

TEST(LineCommand, F5OnTheReferencePointPlotsOnePixelAndRecords) {
    Drawing d;
    d.show();
    line_command(d.program, 63);
    EXPECT_EQ(d.pixel(160, 100), 3);
    EXPECT_EQ(d.pixel(161, 100), 0);  // the cursor outline is two pixels out
    EXPECT_EQ(d.recorded(), "l    160    100");
    EXPECT_EQ(d.s().lists.record_letter, "l");
}

TEST(LineCommand, F6DrawsAConnectedPolylineAndMovesTheReferencePoint) {
    Drawing d;
    d.show();
    const std::pair<float, float> corners[] = {{200, 100}, {200, 150}, {120, 150}};
    for (const auto& [x, y] : corners) {
        show_cursor(d.program);
        d.cursor(x, y);
        show_cursor(d.program);
        line_command(d.program, 64);
    }
    EXPECT_EQ(d.s().cursor.ref_x, 120);
    EXPECT_EQ(d.s().cursor.ref_y, 150);
    for (int x = 165; x <= 195; x += 10) EXPECT_EQ(d.pixel(x, 100), 3) << x;
    for (int y = 105; y <= 145; y += 10) EXPECT_EQ(d.pixel(200, y), 3) << y;
    for (int x = 125; x <= 195; x += 10) EXPECT_EQ(d.pixel(x, 150), 3) << x;
    EXPECT_EQ(d.recorded(), "L    200    100L    200    150L    120    150");
}

// Under a deformation the screen is drawn as framed, the list gets list coordinates.
TEST(Recording, PointsGoIntoTheListThroughTheDeformation) {
    Drawing d("Enter");
    d.s().deform.bypass = 0;
    d.s().deform.scale_x = 2;
    d.s().deform.translation_x = 10;
    d.s().deform.record_cos = d.s().deform.replay_cos = 1;
    d.frame(170, 90, 190, 100);
    d.cursor(190, 100);
    d.show();
    line_command(d.program, 63);
    box_command(d.program);
    EXPECT_EQ(d.recorded(), "l    170    100B    160     90    170    100");
    EXPECT_EQ(d.pixel(170, 90), 3);
    EXPECT_EQ(d.pixel(175, 100), 3);  // on the line and the box's bottom side alike
    EXPECT_EQ(d.pixel(175, 95), 0);
}

// The radii are divided by the deformation's scaling in force when the circle is drawn, so
// that replay, which multiplies by it, draws them at the size drawn; circle scales left from
// an earlier replay or load do not count.
TEST(CircleCommand, RecordsCentreAndHalfSidesAndFitsTheFrame) {
    struct Case {
        float frame[4];
        float deform_scale;  // 0: no deformation
        float left_over_circle_scale;
        const char* record;
    };
    const Case cases[] = {
        {{100, 50, 140, 70}, 0, 1, "C    120     60     20     10"},
        {{100, 60, 140, 60}, 0, 1, "C    120     60     20      1"},  // zero height
        {{100, 50, 101, 90}, 0, 1, "C    100     70      1     20"},  // zero half width
        {{100, 50, 140, 70}, 0, 2, "C    120     60     20     10"},  // stale scale ignored
        {{100, 50, 140, 70}, 2, 1, "C    135   77.5     10      5"},
        {{100, 50, 140, 70}, 2, 2, "C    135   77.5     10      5"},
    };
    for (const auto& c : cases) {
        Drawing d("Enter");
        d.frame(c.frame[0], c.frame[1], c.frame[2], c.frame[3]);
        if (c.deform_scale != 0) {
            d.s().deform.bypass = 0;
            d.s().deform.scale_x = d.s().deform.scale_y = c.deform_scale;
            d.s().deform.record_cos = d.s().deform.replay_cos = 1;
        }
        d.s().deform.circle_scale_x = d.s().deform.circle_scale_y = c.left_over_circle_scale;
        d.show();
        circle_command(d.program);
        EXPECT_EQ(d.recorded(), c.record) << c.record;
        EXPECT_EQ(d.s().lists.record_letter, "C");
    }
}

// A scaling of 0 (only a file can hold one) acts as 1, as it does for recorded points.
TEST(CircleCommand, AZeroScalingActsAsOne) {
    Drawing d("Enter");
    d.frame(100, 50, 140, 70);
    d.s().deform.bypass = 0;
    d.s().deform.scale_x = 0;
    d.s().deform.scale_y = 0;
    d.s().deform.record_cos = d.s().deform.replay_cos = 1;
    d.show();
    circle_command(d.program);
    EXPECT_EQ(d.recorded(), "C    120     60     20     10");
}

TEST(CircleCommand, TheFortyByTwentyFrameDrawsItsInscribedEllipse) {
    Drawing d("Enter");
    d.frame(100, 50, 140, 70);
    d.cursor(250, 150);
    d.show();
    circle_command(d.program);
    d.expect_pixels({{100, 60, 3},
                     {140, 60, 3},
                     {120, 50, 3},
                     {120, 70, 3},  // the four ends
                     {120, 60, 0},
                     {99, 60, 0},
                     {120, 49, 0}});
}

TEST(BoxAndDelete, IncludeBothCornersAndRecordTheFrame) {
    Drawing box("Enter");
    box.frame(100, 50, 140, 70);
    box.s().display.colour = 1;
    box.show();
    box_command(box.program);
    box.expect_pixels({{100, 50, 1}, {140, 70, 1}, {120, 60, 0}});
    EXPECT_EQ(box.recorded(), "B    100     50    140     70");

    Drawing erase("Enter");
    erase.pc.graphics.fill_box(0, 0, 319, 199, 3);
    erase.frame(100, 50, 140, 70);
    erase.s().display.colour = 2;
    erase.show();
    area_delete(erase.program);
    erase.expect_pixels({{100, 50, 0}, {140, 70, 0}, {120, 60, 0}, {99, 60, 3}, {141, 70, 3}});
    EXPECT_EQ(erase.recorded(), "D    100     50    140     70");
}

// Esc in the variable cursor leaves every pixel and the list as they were, cursor shown.
TEST(FramedCommands, EscLeavesThePictureAndTheListUntouched) {
    using Command = void (*)(Program&);
    for (Command command : {circle_command, get_command, area_delete, box_command}) {
        Drawing d("\"6\" Up Right \"8\" Esc");
        d.pc.graphics.fill_box(150, 60, 200, 120, 1);
        d.pc.graphics.draw_line(0, 0, 319, 199, 2);
        d.show();
        const DisplayMemory before = d.pc.graphics.adapter().memory;
        EXPECT_THROW(command(d.program), CommandCancelled);
        EXPECT_EQ(d.pc.graphics.adapter().memory, before);
        EXPECT_EQ(d.s().lists.command_list[0], "    `");
        EXPECT_EQ(d.host.sound_log().back(), "1000 1");
    }
}

TEST(PaintCommand, FillsInsideTheBorderItDraws) {
    struct Case {
        const char* keys;
        bool read_out;
        int fill, border;    // pixel values expected
        const char* digits;  // recorded after the point
    };
    const Case cases[] = {
        {"F3 F4", true, 2, 3, "23"},
        {"\";\" \">\"", true, 0, 3, "03"},  // ";" .. ">" act as F1..F4
        {"\"<=\"", false, 1, 2, "12"},
        {"Enter F2 x F4", true, 1, 3, "13"},  // other keys are ignored silently
        {"F5 F4", true, 3, 3, "43"},          // fill 4..9: the colour last drawn with
        {"F3 F10", true, 2, 1, "29"},         // border 4..9: the drawing colour
    };
    for (const auto& c : cases) {
        Drawing d(c.keys);
        d.s().display.colour = 1;
        d.s().cursor.coordinate_display = c.read_out;
        d.show();
        paint_command(d.program);
        EXPECT_EQ(d.recorded(), std::string("P    160    100") + c.digits) << c.keys;
        EXPECT_EQ(d.s().lists.record_letter, "P");
        // The border: bottom, right, and round the read-out only while it shows.
        EXPECT_EQ(d.pixel(100, 196), c.border) << c.keys;
        EXPECT_EQ(d.pixel(318, 100), c.border) << c.keys;
        EXPECT_EQ(d.pixel(2, 100), c.border) << c.keys;
        EXPECT_EQ(d.pixel(200, 1), c.border) << c.keys;
        if (c.read_out) {
            EXPECT_EQ(d.pixel(128, 4), c.border) << c.keys;
            EXPECT_EQ(d.pixel(60, 8), c.border) << c.keys;
            EXPECT_EQ(d.pixel(60, 1), 0) << c.keys;
            EXPECT_EQ(d.pixel(60, 4), 0) << c.keys;
        } else {
            EXPECT_EQ(d.pixel(60, 1), c.border) << c.keys;
            EXPECT_EQ(d.pixel(60, 4), c.fill) << c.keys;
        }
        EXPECT_EQ(d.pixel(200, 50), c.fill) << c.keys;
        EXPECT_EQ(d.pixel(1, 100), 0) << c.keys;  // outside the border
        EXPECT_EQ(d.pixel(319, 100), 0) << c.keys;
        EXPECT_EQ(d.pixel(100, 198), 0) << c.keys;
        // The save buffer holds the picture as it was just before the fill, border drawn.
        EXPECT_EQ(d.pc.graphics.save_buffer()[scan_line_offset(196) + 25], c.border * 0x55)
            << c.keys;
        EXPECT_EQ(d.pc.graphics.save_buffer()[scan_line_offset(50) + 50], 0) << c.keys;
    }
}

// A fill that runs out of working memory keeps what it painted and is recorded as made.
TEST(PaintCommand, AFillOutOfMemoryIsStillClosedAndRecorded) {
    // Posts on every other pixel of every other row of 640x200 split the region into more
    // runs than the fill can keep track of.
    auto posts = [](Drawing& d) {
        d.to_two_colour_mode();
        for (int y = 3; y < 196; y += 2)
            for (int x = 3; x < 638; x += 2) d.pc.graphics.plot(x, y, 1);
    };
    Drawing probe;
    posts(probe);
    EXPECT_THROW(probe.pc.graphics.flood_fill(320, 4, 1, 1), Fault);

    Drawing d("F2 F2");
    posts(d);
    d.cursor(320, 4);  // from the top the pending runs pile up row after row
    d.show();
    paint_command(d.program);
    EXPECT_EQ(d.recorded(),
              "P    320      4"
              "11");
    EXPECT_EQ(d.pc.graphics.read_pixel(300, 4), 1);  // painted before the fill stopped
    EXPECT_EQ(d.s().lists.record_letter, "P");
    // The cursor image is back: its outline's corner inverts what lies under it.
    EXPECT_EQ(d.pc.graphics.read_pixel(318, 2), probe.pc.graphics.read_pixel(318, 2) ^ 1);
}

TEST(PaintCommand, EscAtEitherQuestionCancelsWithTheTone) {
    for (const char* keys : {"Esc", "F2 Esc"}) {
        Drawing d(keys);
        d.show();
        const DisplayMemory before = d.pc.graphics.adapter().memory;
        paint_command(d.program);
        EXPECT_EQ(d.pc.graphics.adapter().memory, before) << keys;
        EXPECT_EQ(d.s().lists.command_list[0], "    `") << keys;
        EXPECT_EQ(d.host.sound_log().back(), "1000 1") << keys;
    }
}

TEST(PaintCommand, ScreenCreateModeFillsButRecordsNothing) {
    Drawing d("F3 F4");
    d.s().files.create_mode = 2;
    d.show();
    paint_command(d.program);
    EXPECT_EQ(d.pixel(200, 50), 2);
    EXPECT_EQ(d.s().lists.command_list[0], "    `");
}

TEST(BlockCopy, PutBeforeAnyGetBeepsAndRecordsNothing) {
    Drawing d("Enter");
    d.show();
    const DisplayMemory before = d.pc.graphics.adapter().memory;
    put_command(d.program);
    EXPECT_EQ(d.pc.graphics.adapter().memory, before);
    EXPECT_EQ(d.tones("800 4"), 1);
    EXPECT_EQ(d.s().lists.command_list[0], "    `");
}

TEST(BlockCopy, PuttingWithXorTwiceRestoresThePicture) {
    Drawing d("Enter  \"66\" Up Enter  \"66\" Enter");
    d.pc.graphics.fill_box(100, 50, 110, 55, 1);
    d.pc.graphics.draw_line(100, 50, 120, 60, 3);
    d.frame(100, 50, 120, 60);
    d.cursor(250, 150);
    d.show();
    get_command(d.program);
    const DisplayMemory taken = d.pc.graphics.adapter().memory;
    put_command(d.program);
    EXPECT_EQ(d.pixel(125, 55), 1);     // the block's filled corner, now 20 to the right
    EXPECT_EQ(d.tones("2000 0.1"), 1);  // Up only blips in PUT
    put_command(d.program);
    EXPECT_EQ(d.pc.graphics.adapter().memory, taken);
    EXPECT_EQ(d.recorded(), "G    100     50    120     60T    120     50T    120     50");
    EXPECT_EQ(d.s().block.right, 120);
}

TEST(BlockCopy, PutMovesByOnePixelAfterCtrlLeftAndEscPlacesNothing) {
    Drawing d("Enter  C-Left \"6\" Enter  C-Right \"6\" Esc");
    d.pc.graphics.fill_box(100, 50, 110, 55, 1);
    d.frame(100, 50, 110, 55);
    d.cursor(250, 150);
    d.show();
    get_command(d.program);
    put_command(d.program);
    EXPECT_EQ(d.recorded(), "G    100     50    110     55T    101     50");
    const DisplayMemory placed = d.pc.graphics.adapter().memory;
    put_command(d.program);
    EXPECT_EQ(d.pc.graphics.adapter().memory, placed);
    EXPECT_EQ(d.recorded(), "G    100     50    110     55T    101     50");
    // GET's tone, the two step tunes of PUT, and the Esc tone.
    Drawing expected;
    expected.pc.sound.tone(1000, 1);
    expected.pc.sound.play_tune("L30GC");
    expected.pc.sound.play_tune("L30CG");
    expected.pc.sound.tone(1000, 1);
    EXPECT_EQ(d.host.sound_log(), expected.host.sound_log());
}

TEST(ActionMenu, RecordsOnlyAChangeOfAction) {
    struct Case {
        const char* keys;
        int action;
        const char* record;
    };
    const Case cases[] = {
        {"Space*3 Enter", 0, "A0"},  // XOR, OR, AND, then round to PSET
        {"Enter", 2, ""},           {"Space Enter", 3, "A3"}, {"Space x Space Enter", 4, "A4"},
        {"Space*5 Enter", 2, ""},
    };
    for (const auto& c : cases) {
        Drawing d(c.keys);
        d.show();
        const DisplayMemory before = d.pc.graphics.adapter().memory;
        action_menu_command(d.program);
        EXPECT_EQ(d.s().block.put_action, c.action) << c.keys;
        EXPECT_EQ(d.s().block.action_menu_pos, c.action) << c.keys;
        EXPECT_EQ(d.recorded(), c.record) << c.keys;
        EXPECT_EQ(d.pc.graphics.adapter().memory, before)
            << c.keys;  // the window took nothing along
        EXPECT_EQ(d.s().keys.key_text, "");
    }
}

// Closing the menu in 640x200 leaves every pixel as it was, the strip right of the window
// included.
TEST(ActionMenu, TwoColourModeLeavesThePictureAsItWas) {
    struct Case {
        int action;
        const char* keys;
    };
    for (const Case& c : {Case{3, "Space Enter"}, Case{4, "Enter"}, Case{4, "Space*5 Enter"}}) {
        Drawing d(c.keys);
        d.to_two_colour_mode();
        d.pc.graphics.fill_box(300, 80, 400, 90, 1);
        d.s().block.put_action = d.s().block.action_menu_pos = c.action;
        const DisplayMemory before = d.pc.graphics.adapter().memory;
        action_menu_command(d.program);
        EXPECT_EQ(d.pc.graphics.adapter().memory, before) << c.keys;
    }
}

// The bar stands over the word of the action it offers and over no other, in both modes,
// and the picture outside the menu's window stays as it was.
TEST(ActionMenuEndToEnd, TheBarCoversTheChosenWordInBothModes) {
    struct Word {
        const char* text;
        int column;
    };
    const Word words[] = {{"PSET", 3}, {"PRESET", 10}, {"XOR", 19}, {"OR", 27}, {"AND", 34}};
    for (const int mode : {1, 2}) {
        const std::string started = mode == 1 ? "Enter Enter " : "Enter Enter S-F9 \"2\" Enter ";
        const RunResult base = run_cgadraw(started);
        const int width = mode == 1 ? 320 : 640, lit = mode == 1 ? 3 : 1;
        HeadlessHost idle({});
        Machine menu_machine;
        PcServices menu{idle, menu_machine};  // the menu's line as printed, without the bar
        menu.graphics.set_screen_mode(mode);
        menu.text.locate(12, 2);
        menu.text.print_text(Session{}.block.action_menu);
        for (int spaces = 0; spaces < 5; ++spaces) {
            const RunResult r = run_cgadraw(
                started + "S-F8" + std::string(spaces ? " Space*" + std::to_string(spaces) : ""));
            ASSERT_EQ(r.exit_status, 0) << r.standard_error;
            const int chosen = (2 + spaces) % 5;  // the menu opens on XOR, the action at start
            const Word& w = words[chosen];
            // From the word's first inked column to its last, every pixel is inverted.
            int first = width, last = -1;
            for (int x = (w.column - 1) * 8;
                 x < (w.column - 1 + static_cast<int>(std::strlen(w.text))) * 8; ++x) {
                for (int y = 88; y < 96; ++y) {
                    if (menu.graphics.read_pixel(x, y) != 0)
                        first = std::min(first, x), last = std::max(last, x);
                }
            }
            int not_inverted = 0;
            for (int x = first; x <= last; ++x) {
                for (int y = 88; y < 96; ++y)
                    not_inverted += r.pixel(x, y, mode) != lit - menu.graphics.read_pixel(x, y);
            }
            EXPECT_GT(last, first);
            EXPECT_EQ(not_inverted, 0) << "mode " << mode << " " << w.text;
            for (int k = 0; k < 5; ++k) {
                if (k == chosen) continue;
                EXPECT_TRUE(shows_text(r, mode, 12, words[k].column, words[k].text))
                    << "mode " << mode << " chosen " << w.text << ", " << words[k].text;
            }
            EXPECT_EQ(pixels_changed_outside(r, base, mode, 2, 81, 313, 105), 0)
                << "mode " << mode << " " << w.text;
        }
    }
}

// Random drawing keys through the main loop, twice: once with the real cursor image and once
// with an image of blank pixels. After every key the two pictures differ by exactly one
// cursor image at the cursor, so no command leaves cursor pixels behind, reads them into
// the picture, or loses the image.
TEST(DrawingKeys, RandomKeysKeepTheCursorImageExactlyOnce) {
    const std::vector<std::string> tokens{
        "F1",    "F2",    "F3",    "F4",    "F5",    "F6",    "F7",     "F8",      "F10",   "S-F3",
        "S-F4",  "S-F5",  "S-F7",  "S-F8",  "\"1\"", "\"3\"", "\"4\"",  "\"6\"",   "\"8\"", "\"9\"",
        "\";\"", "Up",    "Down",  "Left",  "Right", "Enter", "Enter",  "Enter",   "Esc",   "Space",
        "\"S\"", "\"L\"", "\"C\"", "\"R\"", "\"N\"", "\"x\"", "C-Left", "C-Right", "F9"};
    for (const unsigned seed : {11u, 2026u}) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
        std::string script;
        for (int i = 0; i < 1500; ++i) script += tokens[pick(random)] + " ";
        Drawing real(script), blank(script);
        blank.pc.graphics.get_block(0, 0, 4, 4,
                                    blank.s().images.cursor_sprite);  // five by five, all 0
        real.show();
        blank.show();
        // A pass that runs out of keys ends inside its command: the comparison stops there.
        for (int pass = 0;; ++pass) {
            try {
                main_loop_pass(real.program);
                main_loop_pass(blank.program);
            } catch (const RunEnded&) {
                break;
            }
            show_cursor(real.program);
            ASSERT_EQ(real.pc.graphics.adapter().memory, blank.pc.graphics.adapter().memory)
                << "seed " << seed << ", after key " << pass << " (" << real.s().keys.key_scan
                << ")";
            show_cursor(real.program);
        }
        EXPECT_NE(real.s().lists.command_list[0], "    `") << seed;
    }
}

// ---- through the real key path, from start-up

const std::string started = "Enter Enter F7 Enter \"3\"\n";  // a circle, the cursor moved off it

TEST(DrawingEndToEnd, EscInEveryFramedCommandLeavesThePictureWithTheCursorShown) {
    const RunResult before = run_cgadraw(started);
    ASSERT_EQ(before.exit_status, 0) << before.standard_error;
    EXPECT_EQ(before.pixel(168, 110), 3);  // the cursor's left side at (170, 110)
    EXPECT_EQ(before.pixel(160, 95), 3);   // the circle's left edge
    for (const char* command : {"F7", "S-F3", "S-F4", "S-F5"}) {
        const RunResult after = run_cgadraw(started + command + " \"6\" Up Right \"8\" Esc");
        EXPECT_EQ(after.bsc, before.bsc) << command;
        ASSERT_FALSE(after.sound_log.empty());
        EXPECT_EQ(after.sound_log.back(), "1000 1") << command;
    }
}

TEST(DrawingEndToEnd, TheFirstFrameAfterStartUpReplacesTheCursor) {
    const RunResult r = run_cgadraw("Enter Enter F7");  // the run ends inside the frame loop
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(r.pixel(160, 90 + i), 3) << i;
        EXPECT_EQ(r.pixel(170, 90 + i), 3) << i;
        EXPECT_EQ(r.pixel(160 + i, 90), 3) << i;
        EXPECT_EQ(r.pixel(160 + i, 100), 3) << i;
    }
    EXPECT_EQ(r.pixel(165, 95), 0);
    EXPECT_EQ(r.pixel(158, 100), 0);  // the cursor image is off while the frame shows
    EXPECT_EQ(r.pixel(162, 102), 0);
}

TEST(DrawingEndToEnd, PuttingTheTakenBlockWithXorTwiceRestoresThePicture) {
    const std::string taken = started + "S-F3 Left Up Enter ";
    const RunResult before = run_cgadraw(taken);
    const RunResult once = run_cgadraw(taken + "S-F7 \"6\"*3 Enter");
    const RunResult twice = run_cgadraw(taken + "S-F7 \"6\"*3 Enter S-F7 \"6\"*3 Enter");
    EXPECT_NE(once.bsc, before.bsc);
    EXPECT_EQ(once.pixel(190, 95), 3);  // the copy of the circle's left edge, 30 along
    EXPECT_EQ(twice.bsc, before.bsc);
}

TEST(DrawingEndToEnd, TwoColourModeRefusesColoursTwoAndThree) {
    const RunResult r = run_cgadraw("Enter Enter S-F9 \"2\" Enter F4 \"6\"*5 F5");
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    EXPECT_EQ(std::count(r.sound_log.begin(), r.sound_log.end(), "800 4"), 1);
    // The line is drawn in the colour still in force, 1, from (160,100) to (370,100).
    EXPECT_EQ(r.pixel(200, 100, 2), 1);
    EXPECT_EQ(r.pixel(300, 100, 2), 1);
    EXPECT_EQ(r.pixel(159, 100, 2), 0);
}

}  // namespace
