// The glyph language on pixels, font loading, and the fonts that come with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "command_fixture.h"
#include "screen/screen.h"
#include "support/run_cgadraw.h"
#include "text/text.h"

namespace {

using Pixel = std::pair<int, int>;
constexpr int ox = 40, oy = 60;  // the text origin, well away from the cursor image

// Lit pixels relative to the origin, with the cursor image area left out.
std::set<Pixel> lit_pixels(const PcServices& pc) {
    std::set<Pixel> lit;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (x >= 150 && x <= 170 && y >= 90 && y <= 110) continue;
            if (pc.graphics.read_pixel(x, y) != 0) lit.insert({x - ox, y - oy});
        }
    }
    return lit;
}

// Glyphs for "a", "b", "c" in turn; every other code gets the blank "BR8".
void set_glyphs(Session& s, const std::vector<std::string>& glyphs) {
    for (auto& g : s.text.glyph_table) g = "BR8";
    for (std::size_t i = 0; i < glyphs.size(); ++i) s.text.glyph_table['a' - 31 + i] = glyphs[i];
}

std::set<Pixel> draw(CommandFixture& f, const std::vector<std::string>& glyphs,
                     const std::string& text, float scale_x = 1, float scale_y = 1) {
    Session& s = f.s();
    set_glyphs(s, glyphs);
    s.text.origin_x = ox;
    s.text.origin_y = oy;
    s.text.scale_x = scale_x;
    s.text.scale_y = scale_y;
    s.text.angle = 0;
    draw_text(f.program, text);
    return lit_pixels(f.pc);
}

std::set<Pixel> line_x(int x0, int x1, int y) {
    std::set<Pixel> out;
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) out.insert({x, y});
    return out;
}
std::set<Pixel> line_y(int x, int y0, int y1) {
    std::set<Pixel> out;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) out.insert({x, y});
    return out;
}
std::set<Pixel> join(std::set<Pixel> a, const std::set<Pixel>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

struct GlyphCase {
    const char* name;
    std::vector<std::string> glyphs;
    std::string text;
    float scale_x, scale_y;
    std::set<Pixel> expected;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << c.name;
}

class GlyphPixels : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphPixels, DrawsExactlyTheseStrokes) {
    const GlyphCase& c = GetParam();
    CommandFixture f;
    EXPECT_EQ(draw(f, c.glyphs, c.text, c.scale_x, c.scale_y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Language, GlyphPixels,
    ::testing::Values(
        // The blank move puts the next character one 8-unit cell further on.
        GlyphCase{"blank_move_cell", {"BM8,0", "D2"}, "ab", 1, 1, line_y(8, 0, 2)},
        GlyphCase{"up_then_right", {"U4R2"}, "a", 1, 1, join(line_y(0, 0, -4), line_x(0, 2, -4))},
        GlyphCase{"letter_alone_is_one", {"U"}, "a", 1, 1, line_y(0, 0, -1)},
        GlyphCase{"zero_counts_as_one", {"U0"}, "a", 1, 1, line_y(0, 0, -1)},
        GlyphCase{"negative_count_reverses", {"U-3"}, "a", 1, 1, line_y(0, 0, 3)},
        GlyphCase{"blank_covers_one_command", {"BUR3"}, "a", 1, 1, line_x(0, 3, -1)},
        GlyphCase{"empty_glyph_repeats_last", {"R", ""}, "ab", 1, 1, line_x(0, 2, 0)},
        GlyphCase{"glyph_ending_in_blank",
                  {"R2B", "D"},
                  "ab",
                  1,
                  1,
                  join(line_x(0, 2, 0), line_y(3, 0, 1))},
        GlyphCase{"move_y_ends_at_letter", {"BM3,-2D1"}, "a", 1, 1, line_y(3, -2, -1)},
        // Without a comma the rest of the glyph is the x: the D here is not a command.
        GlyphCase{"move_without_comma", {"BM5D", "D"}, "ab", 1, 1, line_y(5, 0, 1)},
        GlyphCase{"other_character_repeats", {"R2X2"}, "a", 1, 1, line_x(0, 4, 0)},
        GlyphCase{"scale_two_across", {"R"}, "a", 2, 3, line_x(0, 2, 0)},
        GlyphCase{"scale_three_down", {"U"}, "a", 2, 3, line_y(0, 0, -3)},
        // Codes without a glyph take the blank's place.
        GlyphCase{"code_beyond_130",
                  {"D"},
                  "\x83"
                  "a",
                  1,
                  1,
                  line_y(8, 0, 1)},
        GlyphCase{"control_code",
                  {"D"},
                  "\x07"
                  "a",
                  1,
                  1,
                  line_y(8, 0, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeFont, DrawingMoveStartsAtTheLastPoint) {
    CommandFixture f;
    // The line of M3,-2 runs from the marked point to (3,-2); D1 then goes on from the pen.
    const auto lit = draw(f, {"BM0,0M3,-2D1"}, "a");
    EXPECT_TRUE(lit.count({0, 0}));
    EXPECT_TRUE(lit.count({3, -2}));
    EXPECT_TRUE(lit.count({3, -1}));
    EXPECT_FALSE(lit.count({3, 0}));
    EXPECT_FLOAT_EQ(f.s().text.pen_x, ox + 3);
    EXPECT_FLOAT_EQ(f.s().text.pen_y, oy - 1);
}

TEST(StrokeFont, DirectionLastsFromTextToText) {
    CommandFixture f;
    draw(f, {"BL"}, "a");
    // The next text's empty glyph repeats L from the last text.
    EXPECT_EQ(draw(f, {""}, "a"), line_x(0, -1, 0));
}

TEST(StrokeFont, BlankMoveOffTheScreenDrawsNothing) {
    CommandFixture f;
    EXPECT_TRUE(draw(f, {"BM-100,0", "BM0,500"}, "ab").empty());
}

TEST(StrokeFont, RotationTurnsFromXTowardsY) {
    CommandFixture f;
    Session& s = f.s();
    set_glyphs(s, {"R10"});
    s.text.origin_x = ox;
    s.text.origin_y = oy;
    s.text.scale_x = s.text.scale_y = 1;
    s.text.angle = 1.5707964f;  // a right angle: +x turns into +y
    draw_text(f.program, "a");
    EXPECT_EQ(lit_pixels(f.pc), line_y(0, 0, 10));
}

// Counts and coordinates far outside the screen abandon their strokes; nothing hangs, nothing
// is drawn beyond what the screen clamps, and the text goes on after them.
TEST(StrokeFont, OverflowingStrokesAreAbandoned) {
    CommandFixture f;
    const std::string huge(400, '9');
    EXPECT_TRUE(draw(f, {"R99999999", "BM40000,0R"}, "ab").empty());
    EXPECT_TRUE(draw(f, {"R" + huge + "D"}, "a").empty());
    EXPECT_TRUE(draw(f, {"M" + huge + "," + huge}, "a").empty());
    CommandFixture g;
    // A blank move that overflows still moves the pen; coming back, drawing goes on.
    EXPECT_EQ(draw(g, {"BM40000,0BM-40000,0R"}, "a"), line_x(0, 1, 0));
}

TEST(StrokeFont, LongGlyphsDrawWithoutHanging) {
    CommandFixture f;
    std::string glyph;
    for (int i = 0; i < 2500; ++i) glyph += "RULD";  // 10,000 characters
    EXPECT_EQ(draw(f, {glyph}, "a"),
              join(line_x(0, 1, 0), join(line_x(0, 1, -1), line_y(0, 0, -1))));
}

// ---- font files

std::filesystem::path write_font(const std::filesystem::path& folder, const std::string& name,
                                 const std::vector<std::string>& items) {
    std::ofstream out(folder / name, std::ios::binary);
    for (const auto& item : items) out << '"' << item << "\"\r\n";
    return folder / name;
}

std::vector<std::string> box_font(const std::string& size = "0812") {
    std::vector<std::string> items(99, "U12R8D12");
    items[0] = "BR8";
    items.push_back(size);
    return items;
}

struct FontFixture : CommandFixture {
    std::filesystem::path home = make_temp_folder();
    FontFixture() { pc.files.disk().set_home({home}); }
    int load(const std::string& ext, FontUse use) {
        try {
            load_font(program, ext, use);
        } catch (const Fault& fault) {
            return fault.code;
        }
        return 0;
    }
};

TEST(FontLoading, BothSpellingsReachTheFileWithoutRegardToCase) {
    for (const FontUse use : {FontUse::entry, FontUse::replay}) {
        FontFixture f;
        write_font(f.home, "font.rom", box_font("0917"));
        EXPECT_EQ(f.load("ROM", use), 0);
        EXPECT_EQ(f.s().text.font_file_name, use == FontUse::entry ? "font.ROM" : "FONT.ROM");
        EXPECT_EQ(f.s().text.cell_width, 9);
        EXPECT_EQ(f.s().text.cell_height, 17);
        EXPECT_EQ(f.s().text.glyph_table[2], "U12R8D12");
    }
}

TEST(FontLoading, TheLoadedFontIsNotReadAgain) {
    FontFixture f;
    const auto path = write_font(f.home, "FONT.1", box_font());
    ASSERT_EQ(f.load("1", FontUse::entry), 0);
    std::filesystem::remove(path);
    EXPECT_EQ(f.load("1", FontUse::entry), 0);
    EXPECT_EQ(f.load("1", FontUse::replay), 0);
    EXPECT_EQ(f.load("2", FontUse::entry), 53);
    EXPECT_EQ(f.s().text.font_file_name, "font.1");
}

// The text record keeps three characters of the font's extension; an answer longer than that
// names the same file at entry as the record names at replay, as the system's 8.3 names cut it.
TEST(FontLoading, ALongExtensionIsCutToThree) {
    FontFixture f;
    const auto path = write_font(f.home, "FONT.ROM", box_font());
    EXPECT_EQ(f.load("ROMAN", FontUse::entry), 0);
    EXPECT_EQ(f.s().text.font_file_name, "font.ROM");
    std::filesystem::remove(path);
    EXPECT_EQ(f.load("ROMAN", FontUse::entry), 0);
    EXPECT_EQ(f.load("ROM", FontUse::replay), 0);
}

TEST(FontLoading, CellSizeBelongsToTheGlyphsInMemory) {
    FontFixture f;
    write_font(f.home, "FONT.1", box_font("0812"));
    write_font(f.home, "FONT.2", box_font("2030"));
    ASSERT_EQ(f.load("1", FontUse::entry), 0);
    ASSERT_EQ(f.load("2", FontUse::replay), 0);
    EXPECT_EQ(f.s().text.cell_width, 20);
    EXPECT_EQ(f.s().text.cell_height, 30);
}

struct BadFont {
    const char* name;
    std::vector<std::string> items;  // empty: no file at all
    int fault;
};

void PrintTo(const BadFont& b, std::ostream* os) {
    *os << b.name;
}

class MalformedFont : public ::testing::TestWithParam<BadFont> {};

TEST_P(MalformedFont, IsRefusedAndTheFontInMemoryStays) {
    FontFixture f;
    write_font(f.home, "FONT.1", box_font());
    ASSERT_EQ(f.load("1", FontUse::entry), 0);
    const BadFont& bad = GetParam();
    if (!bad.items.empty()) write_font(f.home, "FONT.BAD", bad.items);
    EXPECT_EQ(f.load("BAD", FontUse::entry), bad.fault);
    EXPECT_EQ(f.s().text.font_file_name, "font.1");
    EXPECT_EQ(f.s().text.glyph_table[2], "U12R8D12");
    EXPECT_EQ(f.s().text.cell_width, 8);
    // No file is left open: the same load fails the same way again.
    EXPECT_EQ(f.load("BAD", FontUse::replay), bad.fault);
}

std::vector<std::string> short_font() {
    auto items = box_font();
    items.resize(60);
    return items;
}
std::vector<std::string> sized_font(const std::string& size) {
    auto items = box_font();
    items.back() = size;
    return items;
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFont,
                         ::testing::Values(BadFont{"missing", {}, 53},
                                           BadFont{"short", short_font(), 62},
                                           BadFont{"zero_cell", sized_font("0000"), 54},
                                           BadFont{"unreadable_cell", sized_font("XXYY"), 54},
                                           BadFont{"negative_cell", sized_font("-8-9"), 54}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontLoading, GarbageFilesNeverCrashOrHang) {
    FontFixture f;
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 16);
    }
    { std::ofstream(f.home / "FONT.G", std::ios::binary) << noise; }
    // Garbage may load or fail; what loads draws inside what the screen clamps.
    if (f.load("G", FontUse::entry) == 0) {
        f.s().text.origin_x = 100;
        f.s().text.origin_y = 100;
        std::string all;
        for (int c = 32; c <= 130; ++c) all += static_cast<char>(c);
        draw_text(f.program, all);
    }
    std::vector<std::string> items(99, "R99999999M99999999,-99999999");
    items.push_back("0812");
    write_font(f.home, "FONT.H", items);
    ASSERT_EQ(f.load("H", FontUse::entry), 0);
    f.s().text.origin_x = 100;
    f.s().text.origin_y = 100;
    draw_text(f.program, "abc");
    EXPECT_TRUE(lit_pixels(f.pc).empty());
}

// A glyph longer than any font needs is cut as it is read: the rest of the item is dropped and
// the next item is the next glyph.
TEST(FontLoading, AGlyphIsCutAtTheLengthAFontCanNeed) {
    FontFixture f;
    std::vector<std::string> items = box_font();
    std::string full_range;
    while (full_range.size() < 32 * 1024) full_range += "M32767,32767M-32767,-32767";
    items[33] = full_range;
    write_font(f.home, "FONT.W", items);
    ASSERT_EQ(f.load("W", FontUse::entry), 0);
    EXPECT_EQ(f.s().text.glyph_table[34], full_range.substr(0, 1024));
    EXPECT_EQ(f.s().text.glyph_table[35], "U12R8D12");
    EXPECT_EQ(f.s().text.cell_width, 8);
}

// ---- the fonts that come with the program

class ShippedFont : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedFont, EveryGlyphStaysInItsCellAndEndsOneCellOn) {
    FontFixture f;
    f.pc.files.disk().set_home({CGADRAW_DATA_DIR});
    ASSERT_EQ(f.load(GetParam(), FontUse::entry), 0);
    Session& s = f.s();
    const int width = s.text.cell_width, height = s.text.cell_height;
    ASSERT_GE(width, 1);
    ASSERT_LE(width, 99);
    ASSERT_LE(height, 99);
    s.cursor.x = 300;  // the cursor image out of the way
    s.cursor.y = 190;
    for (int code = 32; code <= 130; ++code) {
        f.pc.graphics.clear_screen();
        s.text.origin_x = ox;
        s.text.origin_y = oy + 40;
        s.text.scale_x = s.text.scale_y = 1;
        draw_text(f.program, std::string(1, static_cast<char>(code)));
        show_cursor(f.program);
        EXPECT_FLOAT_EQ(s.text.pen_x, ox + width) << "code " << code;
        EXPECT_FLOAT_EQ(s.text.pen_y, oy + 40) << "code " << code;
        int inked = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (f.pc.graphics.read_pixel(x, y) == 0) continue;
                ++inked;
                EXPECT_TRUE(x >= ox && x <= ox + width && y >= oy + 40 - height && y <= oy + 40)
                    << "code " << code << " at " << x << "," << y;
            }
        }
        if (code > 32) {
            EXPECT_GT(inked, 2) << "code " << code << " draws nothing";
        }
    }
}

// Characters that a font's source data draws alike, or nearly so, draw at least a few
// pixels apart at the letter heights each font is meant to be read at.
TEST_P(ShippedFont, LookalikesDifferAtTheirSmallestHeight) {
    FontFixture f;
    f.pc.files.disk().set_home({CGADRAW_DATA_DIR});
    ASSERT_EQ(f.load(GetParam(), FontUse::entry), 0);
    Session& s = f.s();
    s.cursor.x = 300;
    s.cursor.y = 190;
    const auto drawn = [&](char c, int height) {
        f.pc.graphics.clear_screen();
        s.text.origin_x = ox;
        s.text.origin_y = oy;
        s.text.scale_x = s.text.scale_y =
            static_cast<float>(height) / static_cast<float>(s.text.cell_height);
        s.text.angle = 0;
        draw_text(f.program, std::string(1, c));
        return lit_pixels(f.pc);
    };
    const std::string font = GetParam();
    const bool read_at_8 = font == "1" || font == "3" || font == "5";
    for (const int height : {8, 24}) {
        if (height == 8 && !read_at_8) continue;
        for (const char* pair : {"Il", "B8", "S8", "68", "BH", "IJ"}) {
            std::set<Pixel> apart;
            const std::set<Pixel> a = drawn(pair[0], height), b = drawn(pair[1], height);
            std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                          std::inserter(apart, apart.end()));
            EXPECT_GE(apart.size(), height == 8 ? 3u : 8u)
                << pair[0] << " and " << pair[1] << " at " << height << " pixels";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedFont, ::testing::Values("1", "2", "3", "4", "5"),
                         [](const auto& info) { return std::string("FONT_") + info.param; });

}  // namespace
