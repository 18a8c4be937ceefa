// The renderer: display memory and the two registers to the 640x400 picture.
#include "platform/render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/char_font.h"
#include "support/read_png.h"

namespace {

constexpr std::uint32_t black = 0x000000;

// Frames are stored row by row, video_width pixels to a row. The vector's at() throws on an index
// beyond the frame, but x itself is not checked: an x of video_width reads the first pixel of the
// next row.
std::uint32_t at(const std::vector<std::uint32_t>& frame, int x, int y) {
    return frame.at(static_cast<std::size_t>(y) * video_width + x);
}

TEST(StandardColours, TheSixteenColours) {
    const std::array<std::uint32_t, 16> expected = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(standard_colour(i), expected[i]) << i;
}

TEST(FourColours, PalettesBrightSetsAndColourBurstOff) {
    // One register pair and the colour numbers it should give. The low four bits of the select
    // value colour pixel value 0, 0x20 picks the 3, 5, 7 set and 0x10 adds 8 to values 1 to 3.
    // Select 0x31 therefore gives 1, then 3+8, 5+8 and 7+8. Mode bit 0x04 forces the 3, 4, 7 set
    // whatever 0x20 says, so 0x0E with 0x1C gives 12, 11, 12, 15.
    struct Case {
        std::uint8_t mode_control, color_select;
        std::array<int, 4> colours;  // for pixel values 0..3
    };
    const Case cases[] = {
        {0x0A, 0x00, {0, 2, 4, 6}},    {0x0A, 0x20, {0, 3, 5, 7}},
        {0x0A, 0x10, {0, 10, 12, 14}}, {0x0A, 0x31, {1, 11, 13, 15}},
        {0x0A, 0x08, {8, 2, 4, 6}},    {0x0E, 0x00, {0, 3, 4, 7}},
        {0x0E, 0x20, {0, 3, 4, 7}},    {0x0E, 0x1C, {12, 11, 12, 15}},
    };
    for (const Case& c : cases) {
        Adapter adapter;
        adapter.mode_control = c.mode_control;
        adapter.color_select = c.color_select;
        adapter.memory[0x2000 + 80 * 10 + 2] = 0x1B;  // line 21, x 8..11: values 0,1,2,3
        const auto frame = render_video(adapter, true);
        for (int v = 0; v < 4; ++v) {
            const int x = 2 * (8 + v), y = 2 * 21;
            const std::uint32_t want = standard_colour(c.colours[v]);
            // Each pixel is a 2x2 square.
            EXPECT_EQ(at(frame, x, y), want)
                << int(c.mode_control) << "/" << int(c.color_select) << " value " << v;
            EXPECT_EQ(at(frame, x + 1, y + 1), want);
        }
        // Nothing was written to the first byte, so the corner shows pixel value 0, the background
        // colour.
        EXPECT_EQ(at(frame, 0, 0), standard_colour(c.colours[0]));
    }
}

// At one bit a pixel only the low four bits of the select value matter: 0x34 lights colour 4 and
// 0x18 lights 8, not a brightened or palette colour. Clear bits stay black.
TEST(TwoColours, ForegroundFromTheSelectRegister) {
    struct Case {
        std::uint8_t mode_control, color_select;
        int lit;
    };
    // 0xBE shows the same memory at one bit a pixel.
    for (const Case c :
         {Case{0x1A, 0x07, 7}, Case{0x1A, 0x0F, 15}, Case{0x1A, 0x34, 4}, Case{0xBE, 0x18, 8}}) {
        Adapter adapter;
        adapter.mode_control = c.mode_control;
        adapter.color_select = c.color_select;
        adapter.memory[80 * 5] = 0x60;  // line 10, x 0..7: 0 1 1 0 0 0 0 0
        const auto frame = render_video(adapter, true);
        const std::uint32_t lit = standard_colour(c.lit);
        EXPECT_EQ(at(frame, 0, 20), black);
        EXPECT_EQ(at(frame, 1, 20), lit) << int(c.mode_control) << "/" << int(c.color_select);
        EXPECT_EQ(at(frame, 2, 21), lit);
        EXPECT_EQ(at(frame, 3, 20), black);
        EXPECT_EQ(at(frame, 1, 22), black);
    }
}

TEST(Display, VideoOffIsBlack) {
    Adapter adapter;
    // The 0x08 bit, set in the other mode values used here, is clear. Memory full of ones and a
    // white select colour make anything drawn by mistake visible.
    adapter.mode_control = 0x02;
    adapter.color_select = 0x0F;
    adapter.memory.fill(0xFF);
    const auto frame = render_video(adapter, true);
    for (const std::uint32_t p : frame) ASSERT_EQ(p, black);
}

// Text cell (row, column) from 0: glyph rows doubled in height, 8 pixels wide.
void expect_cell(const std::vector<std::uint32_t>& frame, int row, int column, std::uint8_t ch,
                 std::uint32_t fore, std::uint32_t back) {
    // A glyph has eight rows of one byte, bit 7 leftmost, and line / 2 uses each row twice. An
    // ASSERT failure leaves only this helper, so the calling test goes on to its next cell.
    const auto& glyph = char_glyph(ch);
    for (int line = 0; line < 16; ++line)
        for (int p = 0; p < 8; ++p) {
            const bool on = (glyph[line / 2] >> (7 - p)) & 1;
            ASSERT_EQ(at(frame, column * 8 + p, row * 16 + line), on ? fore : back)
                << "cell " << row << "," << column << " line " << line << " pixel " << p;
        }
}

TEST(Text, AttributesAndBlinking) {
    Adapter adapter;
    adapter.mode_control = 0x29;  // 80 columns, video on, blink enabled
    for (int cell = 0; cell < 2000; ++cell) {
        // A cell takes two bytes, character then attribute. The attribute's low four bits are the
        // foreground and the next three the background: 0x1E is 14 on 1.
        adapter.memory[2 * cell] = 'A';
        adapter.memory[2 * cell + 1] = 0x1E;  // yellow on blue
    }
    // 0x9E is 0x1E with the top bit set, so the colours stay the same and only the blinking
    // differs.
    adapter.memory[2 * 1999 + 1] = 0x9E;  // the last cell blinks
    // Cell 80 is the first of row 1, so a different character there shows that a row is 80 cells
    // long.
    adapter.memory[2 * 80] = 0xDB;
    const auto shown = render_video(adapter, true);
    const auto hidden = render_video(adapter, false);
    expect_cell(shown, 0, 0, 'A', standard_colour(14), standard_colour(1));
    expect_cell(shown, 1, 0, 0xDB, standard_colour(14), standard_colour(1));
    expect_cell(shown, 24, 79, 'A', standard_colour(14), standard_colour(1));
    // In the hidden phase a blinking cell is drawn with its foreground in the background colour.
    // Its neighbour, without the top bit, must stay visible.
    expect_cell(hidden, 24, 79, 'A', standard_colour(1), standard_colour(1));
    expect_cell(hidden, 24, 78, 'A', standard_colour(14), standard_colour(1));

    // With blinking off the top bit brightens the background instead.
    adapter.mode_control = 0x09;
    // 0x09 is 0x29 without the blink bit 0x20. The background becomes 1 + 8 = 9, and the letter
    // shows even though the hidden phase is asked for.
    const auto bright = render_video(adapter, false);
    expect_cell(bright, 24, 79, 'A', standard_colour(14), standard_colour(9));
}

TEST(Frame, IntoACallersBufferMatches) {
    Adapter adapter;
    for (int i = 0; i < display_memory_size; ++i)
        adapter.memory[i] = static_cast<std::uint8_t>(i * 7);
    // The filler is none of the sixteen colours, so a pixel the renderer failed to write would
    // show up in the comparison.
    std::vector<std::uint32_t> buffer(video_width * video_height, 0x123456);
    render_video_into(adapter, true, buffer.data());
    EXPECT_EQ(buffer, render_video(adapter, true));
}

TEST(Png, WritesTheFramePixelForPixel) {
    Adapter adapter;
    adapter.color_select = 0x20;
    for (int i = 0; i < display_memory_size; i += 3)
        adapter.memory[i] = static_cast<std::uint8_t>(i);
    const auto frame = render_video(adapter, true);
    // The process number in the name keeps test processes running at the same time from sharing a
    // file.
    const auto path = (std::filesystem::temp_directory_path() /
                       ("cgadraw_render_test_" + std::to_string(::getpid()) + ".png"))
                          .string();
    ASSERT_TRUE(write_png(path.c_str(), frame));
    const PngPixels back = read_png(path);
    // The file goes before the comparisons, so a mismatch does not leave it behind.
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, video_width);
    EXPECT_EQ(back.height, video_height);
    EXPECT_EQ(back.pixels, frame);
}

TEST(Png, AFrameOfMoreColoursThanThePaletteHoldsIsWrittenWhole) {
    // 16 colours fit the indexed form; the 17th needs the full-colour one.
    for (const std::uint32_t colours : {16u, 17u}) {
        std::vector<std::uint32_t> frame(video_width * video_height);
        // Neighbouring pixels step through the colours. The largest factor, 16, gives 0xF0E0D0, so
        // no channel carries into the next and the colours stay distinct.
        for (std::size_t i = 0; i < frame.size(); ++i)
            frame[i] = static_cast<std::uint32_t>(i % colours) * 0x0F0E0D;
        const auto path = (std::filesystem::temp_directory_path() /
                           ("cgadraw_render_test_colours_" + std::to_string(::getpid()) + ".png"))
                              .string();
        ASSERT_TRUE(write_png(path.c_str(), frame));
        const PngPixels back = read_png(path);
        std::filesystem::remove(path);
        EXPECT_EQ(back.pixels, frame) << colours << " colours";
    }
}

// The form without a size expects a full video frame, while the other needs width times height
// pixels: 10 by 11 wants 110, not 100. A size of zero is refused even though an empty vector
// matches it. These refusals must leave no file.
TEST(Png, RefusesAWrongSizeOrAnUnwritablePath) {
    const auto path = (std::filesystem::temp_directory_path() /
                       ("cgadraw_render_test_small_" + std::to_string(::getpid()) + ".png"))
                          .string();
    EXPECT_FALSE(write_png(path.c_str(), std::vector<std::uint32_t>(100)));
    EXPECT_FALSE(write_png(path.c_str(), 10, 11, std::vector<std::uint32_t>(100)));
    EXPECT_FALSE(write_png(path.c_str(), 0, 0, {}));
    EXPECT_FALSE(std::filesystem::exists(path));
    // This frame has the right size, so only the missing folder can cause the refusal.
    const std::vector<std::uint32_t> frame(video_width * video_height);
    EXPECT_FALSE(write_png("/nonexistent-folder/x.png", frame));
}

}  // namespace
