// The drawing services on the emulated display memory: modes, clamping, colours, blocks,
// faults, and pixel-for-pixel agreement with the BASIC reference (tests/goldens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/headless_host.h"
#include "platform/flood_fill.h"
#include "platform/pc_services.h"

namespace {

// Drives the graphics service through small scenes on a headless host and checks what ends up in
// display memory, the colour registers, the last point and the fault codes. Tests build a Pc,
// which ties host, machine and services together and sets a screen mode; they draw through
// pc.graphics, then read back with read_pixel, count_lit or memory(). Calls that may fault go
// through fault_of, which turns the exception into a number. Byte-wise drawing is compared with
// slow loops over single pixels or bits. The last part replays BASIC statements from text files
// and compares the screen with stored pixels.
struct Pc {
    HeadlessHost host{{}};
    Machine machine;
    // Built from host and machine, so it must stay declared after them: members are initialised in
    // declaration order.
    PcServices pc{host, machine};
    explicit Pc(int mode = 1) { pc.graphics.set_screen_mode(mode); }
    const DisplayMemory& memory() const { return pc.graphics.adapter().memory; }
    // Counts pixels of any colour but 0. The width must follow the mode, because read_pixel gives
    // -1 off the screen and that would count as lit. Not for text mode, where read_pixel faults.
    int count_lit() const {
        int n = 0;
        const int width = pc.graphics.screen_mode() == 2 ? 640 : 320;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < width; ++x) n += pc.graphics.read_pixel(x, y) != 0;
        return n;
    }
};

// Gives the code of the Fault that the call throws, or 0 if it returns normally. Other exception
// types pass through and fail the test.
int fault_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const Fault& fault) {
        return fault.code;
    }
    return 0;
}

TEST(Modes, RegistersCursorAndMemoryAfterModeSet) {
    struct Case {
        int mode;
        std::uint8_t mode_control, color_select;
    };
    // Start values: text with blinking; palette 1 bright on black; white on black.
    for (const Case c : {Case{0, 0x29, 0x00}, Case{1, 0x0A, 0x30}, Case{2, 0x1A, 0x0F}}) {
        // Each case starts in mode 1 and disturbs colours, text attribute, mode register, memory
        // and cursor first, so that a value the mode set forgets to reset shows up.
        Pc p;
        p.pc.graphics.set_colors(3, 1);
        p.pc.graphics.set_text_colors(1, 2);
        p.pc.graphics.set_mode_control(0x0E);
        p.pc.graphics.plot(5, 5, 3);
        p.pc.text.locate(5, 7);
        p.pc.graphics.set_screen_mode(c.mode);
        EXPECT_EQ(p.pc.graphics.adapter().mode_control, c.mode_control) << c.mode;
        EXPECT_EQ(p.pc.graphics.adapter().color_select, c.color_select) << c.mode;
        EXPECT_EQ(p.pc.text.text_row(), 1);
        EXPECT_EQ(p.pc.text.text_column(), 1);
        const auto& m = p.memory();
        if (c.mode == 0) {
            // Blanks with the start attribute, the earlier text colours forgotten.
            EXPECT_EQ(m[0], 0x20);
            EXPECT_EQ(m[1], 0x07);
            // Text memory holds 80 x 25 = 2000 cells of two bytes, character first, so cell 1999
            // is the last one.
            EXPECT_EQ(m[2 * 1999], 0x20);
            EXPECT_EQ(m[2 * 1999 + 1], 0x07);
        } else {
            // A graphics mode set must leave zeros in the whole memory, including the bytes
            // between the two banks of scan lines that no pixel uses.
            EXPECT_EQ(std::count(m.begin(), m.end(), 0), display_memory_size) << c.mode;
        }
    }
}

TEST(Modes, TextClearUsesCurrentAttribute) {
    Pc p(0);
    p.pc.graphics.set_text_colors(17, 3);  // blink, blue on cyan
    p.pc.graphics.clear_screen();
    // Foreground 17 is 16 + 1: the 16 becomes the blink bit 0x80 and 1 stays as the colour.
    // Background 3 moves up to 0x30, giving 0xB1.
    EXPECT_EQ(p.memory()[1], 0x80 | 0x30 | 0x01);
    EXPECT_EQ(p.memory()[3999], 0xB1);
}

TEST(Colours, SetColorsWritesTheSelectBits) {
    struct Case {
        std::optional<int> background, palette;
        std::uint8_t before, after;
    };
    // Background fills bits 0-3 and sets 0x10 from 8 upwards; palette is bit 0x20. For {31, 0}: 31
    // mod 16 is 0x0F, bright adds 0x10, and palette 0 clears the 0x20 that was there, so 0x1F. An
    // absent argument leaves its own bits as they were.
    const Case cases[] = {
        {3, std::nullopt, 0x20, 0x23},   // palette bit kept
        {8, std::nullopt, 0x00, 0x18},   // 8 and above: bright set
        {17, std::nullopt, 0x00, 0x11},  // b mod 16, bright
        {31, 0, 0x20, 0x1F},
        {std::nullopt, 1, 0x05, 0x25},  // palette alone keeps the background
        {std::nullopt, 0, 0x3F, 0x1F},
    };
    for (const Case& c : cases) {
        Pc p;
        // Puts the raw register value in place first, so the bits that set_colors should keep can
        // be told from those it writes.
        p.pc.graphics.set_color_select(c.before);
        p.pc.graphics.set_colors(c.background, c.palette);
        EXPECT_EQ(p.pc.graphics.adapter().color_select, c.after)
            << c.background.value_or(-1) << "," << c.palette.value_or(-1);
    }
}

TEST(Colours, TextAttributeFromForegroundAndBackground) {
    struct Case {
        int foreground, background;
        std::uint8_t attribute;
    };
    // The attribute is blink, background and foreground from the top bit down. For {31, 4}: 31 is
    // blink plus 15, so 0x80 + 0x40 + 0x0F = 0xCF.
    for (const Case c : {Case{7, 0, 0x07}, Case{15, 1, 0x1F}, Case{16, 7, 0xF0}, Case{31, 4, 0xCF},
                         Case{2, 0, 0x02}}) {
        Pc p(0);
        p.pc.graphics.set_text_colors(c.foreground, c.background);
        // The attribute is seen through the blanks that clear_screen writes with it.
        p.pc.graphics.clear_screen();
        EXPECT_EQ(p.memory()[1], c.attribute) << c.foreground << "," << c.background;
    }
    // set_colors in text mode means foreground and background too.
    Pc p(0);
    p.pc.graphics.set_colors(14, 1);
    p.pc.graphics.clear_screen();
    EXPECT_EQ(p.memory()[1], 0x1E);
}

// Even rows start at 80 * (y / 2) and odd rows 0x2000 further on. The leftmost pixel sits in the
// highest bits of its byte, two bits a pixel in mode 1 and one in mode 2.
TEST(Memory, InterleavedScanLinesAndPixelPacking) {
    Pc p(1);
    p.pc.graphics.plot(1, 1, 3);  // odd line: second bank, bits 5-4 of the first byte
    p.pc.graphics.plot(6, 2, 2);  // even line 2: byte 80 + 1, bits 3-2
    EXPECT_EQ(p.memory()[0x2000], 0x30);
    EXPECT_EQ(p.memory()[80 + 1], 0x08);
    // Read before the plot below, to show that the last byte of the odd bank was still zero.
    EXPECT_EQ(p.memory()[0x2000 + 80 * 99 + 79], 0);
    // Pixel 319 is the fourth in its byte (319 mod 4 = 3), so its value lands in the lowest two
    // bits.
    p.pc.graphics.plot(319, 199, 1);
    EXPECT_EQ(p.memory()[0x2000 + 80 * 99 + 79], 0x01);

    Pc h(2);
    h.pc.graphics.plot(9, 3, 1);      // odd line 3: 0x2000 + 80, byte 1, bit 6
    h.pc.graphics.plot(639, 198, 1);  // even line 198: 80 * 99 + 79, bit 0
    EXPECT_EQ(h.memory()[0x2000 + 80 + 1], 0x40);
    EXPECT_EQ(h.memory()[80 * 99 + 79], 0x01);
    EXPECT_EQ(h.pc.graphics.read_pixel(9, 3), 1);
}

TEST(Lines, EndPointsOffTheScreenAreClampedAndStored) {
    struct Case {
        int x1, y1, x2, y2, end_x, end_y;
    };
    // The last case has both ends left of the screen: they clamp to (0,0) and (0,199), so a line
    // down the left edge is drawn where clipping would draw nothing.
    for (const Case c : {Case{10, 10, 400, 10, 319, 10}, Case{10, 10, 400, 300, 319, 199},
                         Case{-50, -50, -10, 500, 0, 199}}) {
        Pc p;
        p.pc.graphics.draw_line(c.x1, c.y1, c.x2, c.y2, 3);
        EXPECT_EQ(p.pc.graphics.last_x(), c.end_x);
        EXPECT_EQ(p.pc.graphics.last_y(), c.end_y);
        EXPECT_EQ(p.pc.graphics.read_pixel(c.end_x, c.end_y), 3);
    }
    // Clamping changes the direction rather than clipping: (10,10)-(400,300) runs on to
    // the corner, so the bottom-right pixel is drawn.
    Pc p;
    p.pc.graphics.draw_line(10, 10, 400, 300, 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(10, 10), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(319, 199), 2);
    // Starts from the stored end of the previous line, (319,199), and so runs straight up the
    // right edge through (319,100).
    p.pc.graphics.draw_line_to(319, 0, 1);
    EXPECT_EQ(p.pc.graphics.read_pixel(319, 100), 1);
    EXPECT_EQ(p.pc.graphics.last_y(), 0);
}

TEST(Lines, BoxesIncludeBothCornersInAnyOrder) {
    Pc p;
    p.pc.graphics.fill_box(20, 15, 10, 5, 2);
    // Both corners belong to the box: 10 to 20 is 11 columns and 5 to 15 is 11 rows.
    EXPECT_EQ(p.count_lit(), 11 * 11);
    EXPECT_EQ(p.pc.graphics.read_pixel(10, 5), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(20, 15), 2);
    // The point as passed in, not the corner after sorting, so a following relative drawing starts
    // from (10,5).
    EXPECT_EQ(p.pc.graphics.last_x(), 10);  // the second corner
    Pc q;
    q.pc.graphics.draw_box(300, 190, 400, 250, 1);  // clamped to (319,199)
    // Columns 300-319 and rows 190-199 remain after clamping. Two sides of 20 and two of 10 count
    // the four corners twice, hence 60 - 4 = 56.
    EXPECT_EQ(q.count_lit(), 2 * 20 + 2 * 10 - 4);
    EXPECT_EQ(q.pc.graphics.read_pixel(319, 199), 1);
    EXPECT_EQ(q.pc.graphics.read_pixel(310, 195), 0);
}

// Boxes set whole bytes at once: every box, filled or outlined, at every alignment against the
// bytes of either mode, must leave the pixels that plotting each pixel leaves, and none beside
// them.
TEST(Lines, BoxesMatchPixelByPixelPlotting) {
    struct Box {
        int x1, y1, x2, y2;
    };
    // Chosen around byte edges, at every 4 pixels in mode 1 and every 8 in mode 2: (3,0)-(4,0)
    // straddles one in mode 1, 8 to 15 fills whole bytes in both modes, and 250 to 251 stays
    // inside one byte. In mode 1, 600 to 700 clamps to the single column 319.
    const std::vector<Box> boxes = {
        {5, 3, 6, 9},     {3, 0, 4, 0},     {4, 1, 7, 2},     {7, 4, 8, 6},        {8, 2, 15, 5},
        {9, 7, 14, 8},    {1, 10, 30, 12},  {0, 0, 319, 199}, {600, 20, 700, 30},  {-5, -5, 2, 2},
        {33, 40, 17, 20}, {16, 50, 31, 50}, {0, 60, 639, 61}, {250, 100, 251, 100}};
    for (const int mode : {1, 2}) {
        for (const Box& b : boxes) {
            for (const int colour : {0, 1, 2, 3}) {
                // High resolution uses just the low bit, so 2 and 3 would repeat 0 and 1.
                if (mode == 2 && colour > 1) continue;
                // Two pairs of screens: filled is compared with plotted, outlined with edges. They
                // are built anew for each colour, so a failure belongs to one box alone.
                Pc filled(mode), plotted(mode), outlined(mode), edges(mode);
                // A striped background, so that pixels set to the wrong value show.
                const int stripe = mode == 2 ? 1 : 2;
                for (Pc* pc : {&filled, &plotted, &outlined, &edges})
                    for (int y = 0; y < 200; y += 3)
                        pc->pc.graphics.draw_line(0, y, 639, y, stripe);
                filled.pc.graphics.fill_box(b.x1, b.y1, b.x2, b.y2, colour);
                outlined.pc.graphics.draw_box(b.x1, b.y1, b.x2, b.y2, colour);
                // Corners off the screen are clamped onto it.
                const int last_x = mode == 2 ? 639 : 319;
                // Sorting and clamping give the same rectangle in either order. For x from -5 to 2
                // the result is 0 to 2, with an edge drawn along column 0.
                const int left = std::clamp(std::min(b.x1, b.x2), 0, last_x);
                const int right = std::clamp(std::max(b.x1, b.x2), 0, last_x);
                const int top = std::clamp(std::min(b.y1, b.y2), 0, 199);
                const int bottom = std::clamp(std::max(b.y1, b.y2), 0, 199);
                for (int y = top; y <= bottom; ++y) {
                    for (int x = left; x <= right; ++x) {
                        plotted.pc.graphics.plot(x, y, colour);
                        // A pixel is on the outline if it touches any of the four sides. This also
                        // covers boxes one pixel wide or high, where opposite sides fall together.
                        if (y == top || y == bottom || x == left || x == right)
                            edges.pc.graphics.plot(x, y, colour);
                    }
                }
                // Compares the whole memory rather than the box, so a stray bit outside it fails
                // too.
                EXPECT_EQ(filled.memory(), plotted.memory())
                    << "mode " << mode << " box " << b.x1 << "," << b.y1 << " " << b.x2 << ","
                    << b.y2 << " colour " << colour;
                EXPECT_EQ(outlined.memory(), edges.memory())
                    << "mode " << mode << " outline " << b.x1 << "," << b.y1 << " " << b.x2 << ","
                    << b.y2 << " colour " << colour;
            }
        }
    }
}

// Lines set runs of a row and whole bytes at once where they can: every slope, direction and
// byte alignment must leave the pixels of the plain walk (downwards, the error term starting
// at half the longer axis), plotted one by one, and none beside them.
TEST(Lines, MatchThePixelByPixelWalk) {
    // A small generator of our own with a fixed start gives the same 400 lines on each run and
    // platform. Unsigned arithmetic wraps by definition, so the overflow is harmless.
    unsigned state = 12345;
    auto below = [&](int n) {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, which repeat after short cycles in a generator that wraps at a
        // power of two. The result lies in 0 to n - 1.
        return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
    };
    for (const int mode : {1, 2}) {
        const int width = mode == 2 ? 640 : 320;
        // These two screens live through the whole loop, so each line crosses the earlier ones.
        // The assertion after each line stops at the first that differs.
        Pc drawn(mode), plotted(mode);
        for (Pc* pc : {&drawn, &plotted})
            for (int y = 0; y < 200; y += 3) pc->pc.graphics.draw_line(0, y, 639, y, 1);
        for (int i = 0; i < 400; ++i) {
            // Short and long, shallow and steep, some with ends off the screen.
            const int reach = i % 2 ? 12 : width;
            // The start may lie up to 20 pixels outside on each side: x from -20 to width + 19, y
            // from -20 to 219.
            int x1 = below(width + 40) - 20, y1 = below(240) - 20;
            // The second end is at most reach away in x and about a third of that in y; for reach
            // 12 that is 12 across and 4 down or up.
            int x2 = x1 + below(2 * reach + 1) - reach,
                y2 = y1 + below(2 * reach / 3 + 1) - reach / 3;
            if (i % 5 == 0) y2 = y1 + below(3) - 1;  // nearly flat
            const int colour = below(mode == 2 ? 2 : 4);
            drawn.pc.graphics.draw_line(x1, y1, x2, y2, colour);
            // The reference walk clamps the ends itself, because plot ignores points off the
            // screen instead of moving them onto it.
            x1 = std::clamp(x1, 0, width - 1), x2 = std::clamp(x2, 0, width - 1);
            y1 = std::clamp(y1, 0, 199), y2 = std::clamp(y2, 0, 199);
            // The walk goes downwards, so both coordinates swap together. Direction matters:
            // walking from the other end can break ties differently and choose other pixels.
            if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
            const int dx = std::abs(x2 - x1), dy = y2 - y1, step = x2 < x1 ? -1 : 1;
            const int major = std::max(dx, dy), minor = std::min(dx, dy);
            // For (0,0)-(4,1), major is 4, minor 1 and error starts at 2. It falls to 1, 0 and
            // then -1 after the third pixel, so the walk moves down there and plots x = 3 and 4 on
            // row 1.
            int error = major / 2, x = x1, y = y1;
            // Runs major + 1 times so that both ends are plotted; a line of zero length still
            // gives one pixel.
            for (int k = 0; k <= major; ++k) {
                plotted.pc.graphics.plot(x, y, colour);
                error -= minor;
                const bool side = error < 0;
                if (side) error += major;
                // The longer axis moves on every step, the shorter only when the error went below
                // zero. Equal lengths count as x-major, and the error then goes negative each
                // time, giving a clean diagonal.
                if (dy > dx || side) ++y;
                if (dy <= dx || side) x += step;
            }
            ASSERT_EQ(drawn.memory(), plotted.memory())
                << "mode " << mode << " line " << i << " to " << x2 << "," << y2;
        }
    }
}

// Points are dropped where lines and boxes clamp: clamping (320,5) would light (319,5), and the
// count of zero rules that out.
TEST(Points, OffTheScreenDrawsNothingAndReadsMinusOne) {
    Pc p;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{-1, 5}, {320, 5}, {5, -1}, {5, 200}})
        p.pc.graphics.plot(x, y, 3);
    EXPECT_EQ(p.count_lit(), 0);
    EXPECT_EQ(p.pc.graphics.read_pixel(320, 5), -1);
    EXPECT_EQ(p.pc.graphics.read_pixel(-1, 5), -1);
    EXPECT_EQ(p.pc.graphics.read_pixel(5, 200), -1);
    EXPECT_EQ(p.pc.graphics.read_pixel(319, 199), 0);
    Pc h(2);
    EXPECT_EQ(h.pc.graphics.read_pixel(639, 5), 0);
    EXPECT_EQ(h.pc.graphics.read_pixel(640, 5), -1);
}

TEST(Colours, FourOrMoreKeepsThePreviousColourAndHighResKeepsTheLowBit) {
    Pc p;
    p.pc.graphics.plot(1, 1, 2);
    p.pc.graphics.plot(2, 1, 4);
    // 9 is out of range as well and must still find 2, so the rejected 4 did not replace the
    // stored colour.
    p.pc.graphics.fill_box(3, 1, 4, 1, 9);
    EXPECT_EQ(p.pc.graphics.read_pixel(2, 1), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(4, 1), 2);
    Pc h(2);
    h.pc.graphics.fill_box(0, 0, 9, 0, 3);  // 3 draws
    h.pc.graphics.plot(2, 0, 2);            // 2 erases
    // Taking the low bit of 5 would light the pixel. The stored colour is 2 in full, and its low
    // bit is 0.
    h.pc.graphics.plot(3, 0, 5);            // 5 keeps 2: erases
    EXPECT_EQ(h.pc.graphics.read_pixel(1, 0), 1);
    EXPECT_EQ(h.pc.graphics.read_pixel(2, 0), 0);
    EXPECT_EQ(h.pc.graphics.read_pixel(3, 0), 0);
    EXPECT_EQ(h.pc.graphics.read_pixel(4, 0), 1);
}

TEST(Faults, DrawingInTextModeIsAnIllegalCall) {
    Pc p(0);
    // 100 bytes is ample for the 4 by 4 pixels of get_block below (4 + 4 bytes), so its fault
    // comes from the text mode and not from the size.
    std::vector<std::uint8_t> block(100);
    // Held as functions so that fault_of can run them one at a time; made directly, the first call
    // would throw out of the test.
    const std::vector<std::function<void()>> calls = {
        [&] { p.pc.graphics.draw_line(0, 0, 5, 5, 1); },
        [&] { p.pc.graphics.draw_box(0, 0, 5, 5, 1); },
        [&] { p.pc.graphics.fill_box(0, 0, 5, 5, 1); },
        [&] { p.pc.graphics.plot(1, 1, 1); },
        [&] { p.pc.graphics.read_pixel(1, 1); },
        [&] { p.pc.graphics.draw_circle(9, 9, 5, 1); },
        [&] { p.pc.graphics.flood_fill(1, 1, 1, 2); },
        [&] { p.pc.graphics.get_block(0, 0, 3, 3, block); },
        [&] { p.pc.graphics.put_block(0, 0, block, 0); },
        [&] { p.pc.graphics.draw_macro("R5"); },
        [&] { p.pc.graphics.draw_line_to(3, 3, 1); }};
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(fault_of(calls[i]), 5) << i;
    // The refused calls left the first text cell blank.
    EXPECT_EQ(p.memory()[0], 0x20);
}

TEST(ScreenBuffer, RoundTripAndTheRepeatedHead) {
    Pc p;
    p.pc.graphics.draw_line(0, 0, 319, 199, 3);
    // A copy, since memory() returns a reference that would follow the clearing below.
    const DisplayMemory picture = p.memory();
    p.pc.graphics.screen_buffer_move(1);
    const auto& buffer = p.pc.graphics.save_buffer();
    // 16384 bytes of screen plus its first 128 bytes again at the end.
    ASSERT_EQ(buffer.size(), 16512u);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), buffer.begin()));
    EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + 128, buffer.begin() + 16384));
    // Wipes the screen first, so that equality afterwards can come only from the restore.
    p.pc.graphics.clear_screen();
    p.pc.graphics.screen_buffer_move(0);
    EXPECT_EQ(p.memory(), picture);
}

// ---- picture blocks

TEST(Blocks, FiveByFiveLayout) {
    Pc p;
    p.pc.graphics.plot(10, 10, 1);  // top-left: 01 in the top bits
    p.pc.graphics.plot(14, 14, 3);  // bottom-right: fifth pixel, bits 7-6 of the row's second byte
    // Four header bytes plus five rows of two: five pixels need 10 bits, rounded up to 2 bytes.
    std::vector<std::uint8_t> block(14);
    p.pc.graphics.get_block(14, 14, 10, 10, block);  // corners in any order
    // The header holds the width in bits (10) and the height in rows (5), low byte first. 0x40 is
    // value 1 in the first pixel, 0xC0 value 3 in the fifth.
    const std::vector<std::uint8_t> expected = {10, 0, 5, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0};
    EXPECT_EQ(block, expected);
    // One byte short of the 14 needed, so the block is refused.
    std::vector<std::uint8_t> small(13);
    EXPECT_EQ(fault_of([&] { p.pc.graphics.get_block(10, 10, 14, 14, small); }), 5);

    Pc h(2);  // one bit a pixel: width word 5, one byte a row
    h.pc.graphics.plot(12, 11, 1);
    std::vector<std::uint8_t> hb(9);
    h.pc.graphics.get_block(10, 10, 14, 14, hb);
    // Pixel 12 is the third from the left edge at 10, so it is bit 0x20 in the second row's byte.
    EXPECT_EQ(hb, (std::vector<std::uint8_t>{5, 0, 5, 0, 0, 0x20, 0, 0, 0}));
}

TEST(Blocks, ClampedCornersAndTheWholeScreen) {
    Pc p;
    // The largest block there is: 4 + 80 * 200 bytes.
    std::vector<std::uint8_t> block(16004);
    p.pc.graphics.get_block(-20, -20, 999, 999, block);
    EXPECT_EQ(block[0] | block[1] << 8, 640);
    EXPECT_EQ(block[2] | block[3] << 8, 200);
    // The position clamps to (0,0), where a full-screen block just fits. One pixel to the right it
    // no longer does.
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(-5, -5, block, put_pset); }), 0);
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(1, 0, block, put_pset); }), 5);
}

TEST(Blocks, ActionsCombineEveryBit) {
    // Screen row 0: values 0,1,2,3; block row: 1,1,3,2.
    struct Case {
        int action;
        std::vector<int> result;
    };
    // Inverting two bits is 3 minus the value, so preset turns 1,1,3,2 into 2,2,0,1. For xor the
    // third pixel is 3 ^ 2 = 1, and for and it is 3 & 2 = 2.
    const Case cases[] = {{put_pset, {1, 1, 3, 2}},
                          {put_preset, {2, 2, 0, 1}},
                          {put_xor, {1, 0, 1, 1}},
                          {put_or, {1, 1, 3, 3}},
                          {put_and, {0, 1, 2, 2}}};
    for (const Case& c : cases) {
        Pc p;
        for (int x = 0; x < 4; ++x) p.pc.graphics.plot(x + 20, 7, x);
        const int stored[] = {1, 1, 3, 2};
        for (int x = 0; x < 4; ++x) p.pc.graphics.plot(x, 0, stored[x]);
        // Four pixels of two bits fill one byte after the header.
        std::vector<std::uint8_t> block(5);
        p.pc.graphics.get_block(0, 0, 3, 0, block);
        p.pc.graphics.put_block(20, 7, block, c.action);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(p.pc.graphics.read_pixel(20 + x, 7), c.result[x])
                << c.action << " pixel " << x;
        EXPECT_EQ(p.pc.graphics.read_pixel(24, 7), 0);  // nothing beyond the block
    }
}

// Blocks are taken and put a byte at a time. Against a bit-by-bit reading of the same rules,
// on a busy screen, at every bit alignment and width around a byte, with every action.
TEST(Blocks, TakenAndPutAsBitByBitAtEveryAlignment) {
    // Counts bits from the left of the row, with bit 0 the highest of the first byte; b is
    // therefore a bit position, not a pixel, in either mode.
    auto bit = [](const DisplayMemory& m, int y, int b) {
        return (m[scan_line_offset(y) + b / 8] >> (7 - b % 8)) & 1;
    };
    // Depends on nothing but the mode, so screens prepared by it in the same mode start out
    // identical.
    auto busy = [](Pc& p) {
        for (int i = 0; i < 48; ++i) p.pc.graphics.draw_line(0, i * 4, 639, (i * 37) % 200, i % 4);
    };
    // Works on one bit at a time. That suffices for two-bit pixels too, because none of the
    // actions carries from one bit into the next.
    auto combined = [](int action, int stored, int screen) {
        switch (action) {
            case put_pset:
                return stored;
            case put_preset:
                return stored ^ 1;
            case put_xor:
                return stored ^ screen;
            case put_or:
                return stored | screen;
            default:
                return stored & screen;
        }
    };
    for (const int mode : {1, 2}) {
        const int bits = mode == 2 ? 1 : 2;
        for (const int left : {0, 1, 2, 3, 4, 5, 7, 13}) {
            // Widths just below, at and above a whole byte: four pixels fill one in mode 1, eight
            // in mode 2.
            for (const int width : {1, 3, 4, 5, 8, 9, 17}) {
                Pc p(mode);
                busy(p);
                // Rounded up to whole bytes: 17 pixels of two bits are 34 bits, and (34 + 7) / 8
                // gives 5.
                const int top = 20 + left, row_bytes = (width * bits + 7) / 8;
                std::vector<std::uint8_t> block(4 + 4 * row_bytes);
                p.pc.graphics.get_block(left, top, left + width - 1, top + 3, block);
                auto stored = [&](int row, int b) {
                    return (block[4 + row * row_bytes + b / 8] >> (7 - b % 8)) & 1;
                };
                for (int row = 0; row < 4; ++row)
                    for (int b = 0; b < row_bytes * 8; ++b)  // zero past the width
                        ASSERT_EQ(stored(row, b), b < width * bits
                                                      ? bit(p.memory(), top + row, left * bits + b)
                                                      : 0)
                            << mode << " " << left << " " << width << " " << b;
                // Relies on the action constants being consecutive from put_pset to put_and.
                for (int action = put_pset; action <= put_and; ++action) {
                    // With the widest block the last position ends at pixel 266, so it fits in
                    // both modes.
                    for (const int to : {0, 1, 6, 250}) {
                        Pc put(mode);
                        busy(put);
                        // Copied before put_block runs, so the expected result combines the block
                        // with the untouched screen.
                        DisplayMemory expected = put.memory();
                        for (int row = 0; row < 4; ++row)
                            for (int b = 0; b < width * bits; ++b) {
                                const int at = to * bits + b;
                                std::uint8_t& byte = expected[scan_line_offset(100 + row) + at / 8];
                                const int mask = 0x80 >> at % 8;
                                // The masked bit is reduced to 0 or 1 to match the stored bit;
                                // otherwise preset and xor would mix values such as 0x40 and 1.
                                const int v = combined(action, stored(row, b), (byte & mask) != 0);
                                byte = static_cast<std::uint8_t>(v ? byte | mask : byte & ~mask);
                            }
                        put.pc.graphics.put_block(to, 100, block, action);
                        ASSERT_EQ(put.memory(), expected)
                            << "mode " << mode << " left " << left << " width " << width
                            << " action " << action << " to " << to;
                    }
                }
            }
        }
    }
}

TEST(Blocks, XorTwiceRestoresTheScreen) {
    // A block of crossing lines put twice, off the byte grid, over a busy picture.
    Pc p;
    p.pc.graphics.draw_line(0, 0, 30, 17, 3);
    p.pc.graphics.draw_line(30, 0, 0, 17, 2);
    // 18 rows of 31 pixels: 62 bits round up to 8 bytes a row.
    std::vector<std::uint8_t> block(4 + 18 * 8);
    p.pc.graphics.get_block(0, 0, 30, 17, block);
    p.pc.graphics.fill_box(0, 0, 30, 17, 0);
    p.pc.graphics.draw_circle(100, 100, 40, 2);
    p.pc.graphics.fill_box(90, 90, 130, 110, 1);
    const DisplayMemory picture = p.memory();
    p.pc.graphics.put_block(93, 87, block, put_xor);
    // Without this, a put that did nothing would also pass the comparison below.
    EXPECT_NE(p.memory(), picture);
    p.pc.graphics.put_block(93, 87, block, put_xor);
    EXPECT_EQ(p.memory(), picture);
}

TEST(Blocks, PutThatDoesNotFitOrIsEmptyFaults) {
    Pc p;
    std::vector<std::uint8_t> block(14);
    p.pc.graphics.plot(0, 0, 1);
    p.pc.graphics.get_block(0, 0, 4, 4, block);
    struct Case {
        int x, y, fault;
    };
    // The block is 5 by 5, so (315,195) reaches exactly (319,199), and one further in either
    // direction faults. (-100,-100) clamps to the corner and fits.
    for (const Case c : {Case{315, 195, 0}, Case{316, 0, 5}, Case{0, 196, 5}, Case{500, 0, 5},
                         Case{-100, -100, 0}}) {
        EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(c.x, c.y, block, put_or); }), c.fault)
            << c.x << "," << c.y;
    }
    // Taken after the successful puts above, so it shows that the refused ones below write nothing
    // at all.
    const DisplayMemory before = p.memory();
    std::vector<std::uint8_t> empty(16004);  // never taken
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(10, 10, empty, put_pset); }), 5);
    std::vector<std::uint8_t> truncated(block.begin(), block.begin() + 10);  // header says 14
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(10, 10, truncated, put_pset); }), 5);
    // Outside the five known actions, which run from put_pset to put_and.
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(10, 10, block, 7); }), 5);
    EXPECT_EQ(p.memory(), before);
}

TEST(Blocks, ATwoBitBlockShowsDoubledInHighResolution) {
    // The cursor image keeps its two-bit layout in 640x200: 5 pixels become 10.
    Pc p;
    p.pc.graphics.draw_box(0, 0, 4, 4, 3);
    std::vector<std::uint8_t> sprite(14);
    p.pc.graphics.get_block(0, 0, 4, 4, sprite);
    p.pc.graphics.set_screen_mode(2);
    p.pc.graphics.put_block(100, 50, sprite, put_xor);
    // The block is copied bit for bit: a two-bit pixel of value 3 becomes two lit single-bit
    // pixels, so five pixels fill 100 to 109.
    for (int x = 100; x < 110; ++x) EXPECT_EQ(p.pc.graphics.read_pixel(x, 50), 1) << x;
    EXPECT_EQ(p.pc.graphics.read_pixel(110, 50), 0);
    EXPECT_EQ(p.pc.graphics.read_pixel(101, 52), 1);
    // Row 52 is the middle of the outline, where only the first and last sprite pixels are set:
    // 100-101 and 108-109.
    EXPECT_EQ(p.pc.graphics.read_pixel(102, 52), 0);
    // The doubled width of 10 decides the fit: 631 + 9 is 640, just off the screen, while 630 + 9
    // is 639.
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(631, 0, sprite, put_xor); }), 5);
    EXPECT_EQ(fault_of([&] { p.pc.graphics.put_block(630, 0, sprite, put_xor); }), 0);
}

// ---- circle, fill and drawing strings

TEST(Circle, DefaultAspectDependsOnTheMode) {
    struct Case {
        int mode, radius, half_height;
    };
    // 213/256 and 107/256 of the radius, rounded.
    for (const Case c : {Case{1, 40, 33}, Case{2, 90, 38}, Case{1, 10, 8}}) {
        Pc p(c.mode);
        p.pc.graphics.draw_circle(160, 100, c.radius, 1);
        EXPECT_EQ(p.pc.graphics.read_pixel(160, 100 - c.half_height), 1)
            << c.mode << " " << c.radius;
        // The row above the top is empty, which pins the half height exactly rather than as a
        // minimum.
        EXPECT_EQ(p.pc.graphics.read_pixel(160, 100 - c.half_height - 1), 0);
        EXPECT_EQ(p.pc.graphics.read_pixel(160 + c.radius, 100), 1);
        // The centre becomes the last point, not a point on the outline.
        EXPECT_EQ(p.pc.graphics.last_x(), 160);
    }
}

TEST(Circle, AspectAboveOneKeepsTheVerticalRadius) {
    Pc p;
    // Above 1 the aspect shrinks the horizontal radius instead: 30 down and 30 / 2 = 15 across.
    p.pc.graphics.draw_circle(100, 100, 30, 2, 2.0);
    EXPECT_EQ(p.pc.graphics.read_pixel(100, 70), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(115, 100), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(116, 100), 0);
    EXPECT_EQ(fault_of([&] { p.pc.graphics.draw_circle(100, 100, -1, 2); }), 5);
    // Far off the screen and huge: nothing drawn, no fault.
    Pc q;
    // The outline passes some two thousand million pixels away, so the screen lies inside it
    // without being touched.
    q.pc.graphics.draw_circle(-100000, 5, 2000000000, 3, 1.0);
    EXPECT_EQ(q.count_lit(), 0);
}

TEST(Circle, RadiiThatRoundToZeroDrawLines) {
    struct Case {
        int radius;
        double aspect;
        int left, right, top, bottom;  // extent around the centre (100, 100)
    };
    // A flat one spans the whole width; a tall one stops a pixel short of both tips.
    for (const Case c : {Case{20, 0.01, 80, 120, 100, 100}, Case{20, 100.0, 100, 100, 81, 119},
                         Case{0, 1.0, 100, 100, 100, 100}, Case{0, 0.5, 100, 100, 100, 100}}) {
        Pc p;
        p.pc.graphics.draw_circle(100, 100, c.radius, 3, c.aspect);
        // One of the two extents is zero, so their sum plus one is the length of the line: 40 + 0
        // + 1 = 41 for the flat case, 38 + 1 = 39 for the tall one.
        const int along = c.right - c.left + c.bottom - c.top + 1;
        EXPECT_EQ(p.count_lit(), along) << c.radius << " " << c.aspect;
        EXPECT_EQ(p.pc.graphics.read_pixel(c.left, c.top), 3);
        EXPECT_EQ(p.pc.graphics.read_pixel(c.right, c.bottom), 3);
    }
}

TEST(Fill, BoundedByTheBorderColourOnly) {
    Pc p;
    p.pc.graphics.draw_box(10, 10, 50, 50, 3);
    p.pc.graphics.draw_line(11, 30, 49, 30, 1);  // another colour: no barrier
    // Border colour 3 is what stops the fill, so it goes over the line in colour 1 and paints it
    // as well.
    p.pc.graphics.flood_fill(20, 20, 2, 3);
    EXPECT_EQ(p.pc.graphics.read_pixel(20, 40), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(20, 30), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(60, 60), 0);
    EXPECT_EQ(p.pc.graphics.read_pixel(10, 10), 3);
    // Starting on the border paints nothing.
    const DisplayMemory before = p.memory();
    p.pc.graphics.flood_fill(10, 20, 1, 3);
    EXPECT_EQ(p.memory(), before);
}

TEST(Fill, ABorderOfFourOrMoreIsItsLowBitsAndPaintKeepsThePreviousColour) {
    Pc p;
    p.pc.graphics.draw_box(10, 10, 50, 50, 3);
    // The box left 3 as the previous colour, which is also the border; this plot makes the paint
    // distinguishable from it.
    p.pc.graphics.plot(0, 0, 2);             // the previous drawing colour becomes 2
    p.pc.graphics.flood_fill(20, 20, 4, 7);  // paint 4: keeps 2; border 7: 3
    EXPECT_EQ(p.pc.graphics.read_pixel(20, 20), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(60, 60), 0);
}

TEST(Fill, RunsOfThePaintColourStopTheFill) {
    Pc p;
    p.pc.graphics.draw_box(10, 10, 50, 50, 3);
    // Colour 2 is not the border, yet a row that already holds just the paint colour is not
    // passed, so the lower half stays empty.
    p.pc.graphics.draw_line(11, 30, 49, 30, 2);  // wall to wall in the paint colour
    p.pc.graphics.flood_fill(20, 20, 2, 3);
    EXPECT_EQ(p.pc.graphics.read_pixel(20, 20), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(20, 40), 0);
}

// A fence: every other row is cut into one-pixel posts, so the fill leaves a trail of
// pending runs behind it (about one per post).
void draw_fence(PcServices& pc) {
    const int width = pc.graphics.screen_mode() == 2 ? 640 : 320;
    for (int y = 1; y < 200; y += 2)
        for (int x = 1; x < width; x += 2) pc.graphics.plot(x, y, 3);
}

TEST(Fill, AFenceFillsIn320x200) {
    Pc p;
    draw_fence(p.pc);
    EXPECT_EQ(fault_of([&] { p.pc.graphics.flood_fill(0, 0, 1, 3); }), 0);
    // The posts are lit already and paint 1 is not 0, so a complete fill leaves no pixel unlit.
    EXPECT_EQ(p.count_lit(), 320 * 200);
    EXPECT_EQ(p.pc.graphics.read_pixel(318, 199), 1);
}

TEST(Fill, OutOfWorkingMemoryFaultsSevenAndKeepsWhatWasFilled) {
    // Twice the posts in 640x200 need more seeds than the fill may hold.
    Pc p(2);
    draw_fence(p.pc);
    // Plotting 3 lights single-bit pixels here, so there are 320 posts on each of 100 rows: 32000.
    const int posts = p.count_lit();
    EXPECT_EQ(fault_of([&] { p.pc.graphics.flood_fill(0, 0, 1, 1); }), 7);
    // The fill can only add lit pixels, so the difference is what it painted before it gave up.
    const int painted = p.count_lit() - posts;
    // Between these two bounds the fill got past one full row but did not finish; what it painted
    // is not undone.
    EXPECT_GT(painted, 640);
    EXPECT_LT(painted, 640 * 200 - posts);
    EXPECT_EQ(p.pc.graphics.read_pixel(0, 0), 1);  // the first run is filled

    // The same pattern with room for every seed completes.
    Pc q(2);
    draw_fence(q.pc);
    // fill_region works on bare display memory, so it gets a copy and the seed limit can be chosen
    // by the caller.
    DisplayMemory memory = q.memory();
    EXPECT_EQ(fill_region(memory, 2, 0, 0, 1, 1, 1 << 20), FillOutcome::complete);
    // Even rows carry no posts, so each of their bytes must be full.
    for (int y = 0; y < 200; y += 2)
        for (int b = 0; b < 80; ++b) ASSERT_EQ(memory[scan_line_offset(y) + b], 0xFF) << y;
}

TEST(Fill, TinyWorkingMemoryStopsEarly) {
    DisplayMemory memory{};
    // An open screen needs few seeds; a comb of posts needs one per gap.
    EXPECT_EQ(fill_region(memory, 1, 5, 5, 2, 3, 4), FillOutcome::complete);
    DisplayMemory comb{};
    // Sets value 3 at each odd x of row 1: x = 1 shifts by 4 to give 0x30, x = 3 by 0 to give
    // 0x03. That leaves 160 separate gaps, far more than the 8 seeds allowed.
    for (int x = 1; x < 320; x += 2) comb[scan_line_offset(1) + x / 4] |= 3 << (6 - 2 * (x % 4));
    EXPECT_EQ(fill_region(comb, 1, 0, 0, 2, 3, 8), FillOutcome::out_of_memory);
}

TEST(Macro, CursorSquareOfTheStartUp) {
    Pc p;
    p.pc.graphics.draw_macro("BM 163,102 L4U4R4D4");
    // BM moves without drawing, then four sides of 4 run from (163,102) back to it. Shared corners
    // make 16 pixels, not 20.
    EXPECT_EQ(p.count_lit(), 16);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{159, 98}, {163, 102}, {161, 98}})
        EXPECT_EQ(p.pc.graphics.read_pixel(x, y), 3);
    EXPECT_EQ(p.pc.graphics.read_pixel(161, 100), 0);
    EXPECT_EQ(p.pc.graphics.last_x(), 163);
    EXPECT_EQ(p.pc.graphics.last_y(), 102);
}

TEST(Macro, ClearScreenReturnsThePenToTheMiddle) {
    Pc p;
    p.pc.graphics.plot(10, 10, 1);
    p.pc.graphics.clear_screen();
    p.pc.graphics.draw_macro("R5");
    // The start is drawn too, so R5 gives six pixels, 160 to 165. The count also shows that the
    // earlier plot was cleared.
    EXPECT_EQ(p.count_lit(), 6);
    EXPECT_EQ(p.pc.graphics.read_pixel(160, 100), 3);
    EXPECT_EQ(p.pc.graphics.read_pixel(165, 100), 3);
}

TEST(Macro, ColourRelativeMovesAndBadStrings) {
    Pc p;
    // From (10,10) r2 ends at (12,10); the signed BM adds 5 and 1 to reach (17,11); d1 ends at
    // (17,12) and l1 at (16,12). Lower case, blanks and semicolons are accepted.
    p.pc.graphics.draw_macro("bm 10,10 c1 r2 c2;BM+5,+1 d1 C7 l1");
    EXPECT_EQ(p.pc.graphics.read_pixel(12, 10), 1);
    EXPECT_EQ(p.pc.graphics.read_pixel(17, 11), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(17, 12), 2);
    EXPECT_EQ(p.pc.graphics.read_pixel(16, 12), 2);  // C7 keeps colour 2
    EXPECT_EQ(p.pc.graphics.read_pixel(13, 10), 0);
    // Unknown letters, missing numbers and a distance that is too large give the same fault 5.
    for (const char* bad : {"X5", "C", "BM 5", "BM 5,", "R99999", "B"})
        EXPECT_EQ(fault_of([&] { p.pc.graphics.draw_macro(bad); }), 5) << bad;
}

// ---- agreement with the reference

struct Golden {
    int mode = 1;
    std::vector<std::string> statements;
    std::vector<int> pixels;  // row by row
};

// Reads a text file of "# SCREEN n", other "# " lines kept as statements, and pixel runs written
// as row, first x, last x, colour. The first kept line is a title and is dropped at the end.
Golden read_golden(const std::string& name) {
    std::ifstream in(std::string(CGADRAW_TEST_DIR) + "/goldens/" + name + ".txt");
    Golden g;
    std::string line;
    // Runs are collected first because the row width depends on the mode, which is known for
    // certain only after the last line.
    std::vector<std::array<int, 4>> runs;
    while (std::getline(in, line)) {
        // Must come before the general "# " test, which would match this line too and store it as
        // a statement. rfind at position 0 is a plain prefix test.
        if (line.rfind("# SCREEN ", 0) == 0)
            g.mode = std::stoi(line.substr(9));
        else if (line.rfind("# ", 0) == 0)
            g.statements.push_back(line.substr(2));
        else if (!line.empty()) {
            std::istringstream fields(line);
            std::array<int, 4> run{};
            fields >> run[0] >> run[1] >> run[2] >> run[3];
            runs.push_back(run);
        }
    }
    g.statements.erase(g.statements.begin());  // the title line
    const int width = g.mode == 2 ? 640 : 320;
    // Pixels that no run mentions keep colour 0, so the file needs to list only the others.
    g.pixels.assign(width * 200, 0);
    // The last x belongs to the run.
    for (const auto& [y, first, last, value] : runs)
        for (int x = first; x <= last; ++x) g.pixels[y * width + x] = value;
    return g;
}

// Runs the few statement forms the goldens use through the services; GET and PUT share one
// block, which DIM leaves alone.
void run_statement(PcServices& pc, const std::string& s, std::vector<std::uint8_t>& block) {
    std::smatch m;
    // The static patterns are compiled once and reused for all statements.
    static const std::regex line(R"(LINE \((\d+),(\d+)\)-\((\d+),(\d+)\),(\d+)(,BF|,B)?)");
    // The three commas skip CIRCLE's start and end angles, which are left empty when an aspect
    // follows.
    static const std::regex circle(R"(CIRCLE \((\d+),(\d+)\),(\d+),(\d+)(?:,,,([\d.]+))?)");
    static const std::regex paint(R"(PAINT \((\d+),(\d+)\),(\d+),(\d+))");
    static const std::regex pset(R"(PSET \((\d+),(\d+)\),(\d+))");
    static const std::regex draw(R"(DRAW \"(.*)\")");
    static const std::regex get(R"(GET \((\d+),(\d+)\)-\((\d+),(\d+)\),B%)");
    static const std::regex put(R"(PUT \((\d+),(\d+)\),B%(?:,(\w+))?)");
    const auto n = [&](int i) { return std::stoi(m[i].str()); };
    if (std::regex_match(s, m, line)) {
        // A group that took no part compares as an empty string, so a plain LINE falls through to
        // draw_line.
        if (m[6] == ",BF")
            pc.graphics.fill_box(n(1), n(2), n(3), n(4), n(5));
        else if (m[6] == ",B")
            pc.graphics.draw_box(n(1), n(2), n(3), n(4), n(5));
        else
            pc.graphics.draw_line(n(1), n(2), n(3), n(4), n(5));
    } else if (std::regex_match(s, m, circle)) {
        // Stays empty when the statement names no aspect, so draw_circle uses the default for the
        // mode.
        std::optional<double> aspect;
        if (m[5].matched) aspect = std::stod(m[5].str());
        pc.graphics.draw_circle(n(1), n(2), n(3), n(4), aspect);
    } else if (std::regex_match(s, m, paint)) {
        pc.graphics.flood_fill(n(1), n(2), n(3), n(4));
    } else if (std::regex_match(s, m, pset)) {
        pc.graphics.plot(n(1), n(2), n(3));
    } else if (std::regex_match(s, m, draw)) {
        pc.graphics.draw_macro(m[1].str());
    } else if (std::regex_match(s, m, get)) {
        pc.graphics.get_block(n(1), n(2), n(3), n(4), block);
    } else if (std::regex_match(s, m, put)) {
        // The position in this list is passed on as the action number, so the order must stay that
        // of put_pset to put_and.
        const std::vector<std::string> actions = {"PSET", "PRESET", "XOR", "OR", "AND"};
        const std::string action = m[3].matched ? m[3].str() : "XOR";  // BASIC's default
        const auto found = std::find(actions.begin(), actions.end(), action);
        ASSERT_NE(found, actions.end()) << s;
        pc.graphics.put_block(n(1), n(2), block, static_cast<int>(found - actions.begin()));
    } else if (s.rfind("DIM ", 0) == 0) {
    } else {
        FAIL() << "statement not understood: " << s;
    }
}

// The parameter is a golden's name without folder or ending, as read_golden expects it.
class Reference : public testing::TestWithParam<const char*> {};

TEST_P(Reference, SamePixelsAsTheBasicReference) {
    const Golden g = read_golden(GetParam());
    ASSERT_FALSE(g.statements.empty());
    Pc p(g.mode);
    // Large enough for a GET of the whole screen, and kept across statements so that a PUT finds
    // what an earlier GET took.
    std::vector<std::uint8_t> block(16004);
    for (const std::string& s : g.statements) run_statement(p.pc, s, block);
    const int width = g.mode == 2 ? 640 : 320;
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x)
            if (p.pc.graphics.read_pixel(x, y) != g.pixels[y * width + x]) {
                // Counts each difference but describes the first eight only, so a badly wrong
                // picture gives one readable failure instead of thousands.
                if (wrong++ < 8)
                    first += " (" + std::to_string(x) + "," + std::to_string(y) +
                             ")=" + std::to_string(p.pc.graphics.read_pixel(x, y)) + " not " +
                             std::to_string(g.pixels[y * width + x]);
            }
    EXPECT_EQ(wrong, 0) << first;
}

// A new golden file is run only once its name is added here. Its mode comes from the SCREEN line
// inside, not from the number in the name.
INSTANTIATE_TEST_SUITE_P(Goldens, Reference,
                         testing::Values("lines_320", "lines_640", "circles_320", "circles_640",
                                         "ellipses_320", "ellipses_640", "paint_320", "paint_640",
                                         "draw_320", "blocks_320", "blocks_640"));

}  // namespace
