/*
 * Checks the 8x8 character glyphs pixel by pixel, then the text output that places them on a
 * screen. The glyph half reads the built-in table through small pixel helpers, and also parses
 * font source text to compare the result and to provoke errors. The text half drives a headless
 * machine in modes 0, 1 and 2, then looks at the cursor, the display memory or single pixels. The
 * tests build their own screens, so no cursor or colour carries over from one test to the next. In
 * the table-driven tests the expected positions depend on the screen width of the mode.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "host/headless_host.h"
#include "platform/char_font.h"
#include "platform/pc_services.h"

namespace {

// Bit 7 is the leftmost pixel, so x must stay within 0 to 7: the row byte 0x81 is lit at x = 0 and
// x = 7 only. The shift binds tighter than the mask, so the wanted bit is moved down before it is
// isolated.
bool lit(std::uint8_t code, int x, int y) {
    return (char_glyph(code)[y] >> (7 - x) & 1) != 0;
}

// Adds the bools as 0 or 1, so the result runs from 0 for a blank cell to 64 for a solid one.
int lit_count(std::uint8_t code) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) n += lit(code, x, y);
    return n;
}

// ---- the character set

// The lines each line-drawing character sends to the cell's edges: 0 none, 1 single, 2 double.
struct Joins {
    std::uint8_t code;
    int up, down, left, right;
};

// Covers the 40 codes 0xB3 to 0xDA without a gap. For example, 0xB5 is {1, 1, 2, 0}: a single line
// through top and bottom, and a double line leaving to the left.
constexpr Joins line_drawing[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// The positions (columns of the top and bottom edge, rows of the left and right edge) where
// a line of the given kind crosses the border, so that any two neighbours join.
std::set<int> crossings(int kind) {
    // One rule serves the four edges, which is what makes neighbours meet. A double line leaves
    // position 3 dark, so a single line never passes for half of a double one.
    if (kind == 1) return {3};
    if (kind == 2) return {2, 4};
    return {};
}

// Walks the eight pixels of one edge: fixed is the column when vertical_edge is true, otherwise
// the row. The test compares the whole set with crossings(), so a stray lit pixel on an edge fails
// as surely as a missing one.
std::set<int> lit_on_edge(std::uint8_t code, bool vertical_edge, int fixed) {
    std::set<int> on;
    for (int i = 0; i < 8; ++i)
        if (vertical_edge ? lit(code, fixed, i) : lit(code, i, fixed)) on.insert(i);
    return on;
}

TEST(CharFont, LineDrawingCharactersReachTheBordersExactlyWhereTheyJoin) {
    for (const Joins& j : line_drawing) {
        // The cast to int is needed because a std::uint8_t would be streamed as a character
        // instead of a number.
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(j.code));
        EXPECT_EQ(lit_on_edge(j.code, false, 0), crossings(j.up));
        EXPECT_EQ(lit_on_edge(j.code, false, 7), crossings(j.down));
        EXPECT_EQ(lit_on_edge(j.code, true, 0), crossings(j.left));
        EXPECT_EQ(lit_on_edge(j.code, true, 7), crossings(j.right));
    }
    // A single line is continuous through the cell: ─ on row 3, │ on column 3.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(lit(0xC4, i, 3));
        EXPECT_TRUE(lit(0xB3, 3, i));
    }
    // Eight pixels were just found lit along the line, so a total of eight proves that nothing
    // else in the cell is.
    EXPECT_EQ(lit_count(0xC4), 8);
    EXPECT_EQ(lit_count(0xB3), 8);
}

TEST(CharFont, BlocksShadesAndBlanks) {
    EXPECT_EQ(lit_count(0x00), 0);
    EXPECT_EQ(lit_count(0x20), 0);
    EXPECT_EQ(lit_count(0xFF), 0);
    EXPECT_EQ(lit_count(0xDB), 64);
    // The shades light a quarter, a half and three quarters of the 64 pixels. Only the amount is
    // fixed here; the pattern is free.
    EXPECT_EQ(lit_count(0xB0), 16);
    EXPECT_EQ(lit_count(0xB1), 32);
    EXPECT_EQ(lit_count(0xB2), 48);
    for (int i = 0; i < 8; ++i) {
        // The half blocks split the cell between rows 3 and 4 or between columns 3 and 4. With bit
        // 7 leftmost, 0xF0 is the left half and 0x0F the right.
        EXPECT_EQ(char_glyph(0xDC)[i], i >= 4 ? 0xFF : 0x00) << i;
        EXPECT_EQ(char_glyph(0xDF)[i], i < 4 ? 0xFF : 0x00) << i;
        EXPECT_EQ(char_glyph(0xDD)[i], 0xF0) << i;
        EXPECT_EQ(char_glyph(0xDE)[i], 0x0F) << i;
    }
    EXPECT_GT(lit_count(0xFE), 0);
    EXPECT_LT(lit_count(0xFE), 64);
}

TEST(CharFont, EveryOtherCharacterIsDrawnAndDistinct) {
    std::set<std::array<std::uint8_t, 8>> seen;
    for (int code = 1; code < 255; ++code) {
        if (code == 0x20) continue;
        EXPECT_GT(lit_count(static_cast<std::uint8_t>(code)), 0) << code;
        // insert() reports false in second when an equal glyph is already in the set, so the
        // failure names the later code of a matching pair.
        EXPECT_TRUE(seen.insert(char_glyph(static_cast<std::uint8_t>(code))).second)
            << "code " << code << " repeats an earlier glyph";
    }
}

TEST(CharFont, CapitalsSitOnTheBaseLineAndDescendersGoBelow) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        // Row 6 is the base line and row 7 the one below it, so a capital must touch row 6 and
        // leave row 7 empty.
        EXPECT_EQ(char_glyph(static_cast<std::uint8_t>(c))[7], 0) << c;
        EXPECT_NE(char_glyph(static_cast<std::uint8_t>(c))[6], 0) << c;
    }
    for (char c : std::string("gjpqy"))
        EXPECT_NE(char_glyph(static_cast<std::uint8_t>(c))[7], 0) << c;
    for (char c : std::string("acemnorsuvwxz"))
        EXPECT_EQ(char_glyph(static_cast<std::uint8_t>(c))[7], 0) << c;
}

// Builds a complete source whose glyphs can be predicted: each has a single "#......#" row, which
// is 0x81, at row code % 8. The malformed cases are cut from this text, so they depend on its
// exact layout, with nine characters to a row including the line end.
std::string well_formed_source() {
    std::string s = "; comment\n\n";
    char header[16];
    for (int code = 0; code < 256; ++code) {
        std::snprintf(header, sizeof header, "0x%02X x\n", code);
        s += header;
        for (int row = 0; row < 8; ++row) s += row == code % 8 ? "#......#\n" : "........\n";
    }
    return s;
}

TEST(CharFont, ParsesTheSourceFormat) {
    const GlyphTable table = parse_char_font(well_formed_source());
    // 0x41 is 65 and 65 % 8 is 1, so row 1 holds the pattern and row 0 stays blank.
    EXPECT_EQ(table[0x41][1], 0x81);
    EXPECT_EQ(table[0x41][0], 0x00);
    EXPECT_EQ(table[0xFF][7], 0x81);
    // The program's table, built by the compiler, is what parsing its source at run time gives.
    std::ifstream in(std::string(CGADRAW_DATA_DIR) + "/font8x8.txt", std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    // A file that could not be opened also reads as an empty string; stopping here reports that
    // instead of a parse error.
    ASSERT_FALSE(source.empty());
    const GlyphTable parsed = parse_char_font(source);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(parsed[static_cast<std::size_t>(code)],
                  char_glyph(static_cast<std::uint8_t>(code)))
            << code;
}

TEST(CharFont, MalformedSourcesFailLoudly) {
    const std::string good = well_formed_source();
    // Changes the first match in a fresh copy of the good source. The text in from must occur
    // there, since replace() throws std::out_of_range when find() comes back empty-handed. The
    // two-line searches below match because row 0 of 0x41 is blank.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string cases[] = {
        "",                                                    // no glyphs at all
        good.substr(0, good.rfind("0xFF")),                    // ends before code 255
        good.substr(0, good.size() - 9),                       // last glyph one row short
        replaced("0x41 x\n........\n", "0x41 x\n.......\n"),   // a row of 7 columns
        replaced("0x41 x\n........\n", "0x41 x\n....o...\n"),  // a foreign character
        replaced("0x41 x\n", "0x42 x\n"),                      // codes out of order
        replaced("0x41 x\n", "41 x\n"),                        // not a header
        good + "0x00 again\n........\n",                       // a 257th glyph
    };
    for (const std::string& source : cases)
        EXPECT_THROW(parse_char_font(source), std::runtime_error);
}

// ---- text output

struct Screen {
    // Members are initialised in the order they are declared, so host and machine must stay above
    // pc, which is constructed from them.
    HeadlessHost host{{}};
    Machine machine;
    PcServices pc{host, machine};
    explicit Screen(int mode) { pc.graphics.set_screen_mode(mode); }

    // Text mode: the characters of a row from column 1.
    std::string row_text(int row, int columns = 80) const {
        // A cell takes two bytes, the character and then its attribute, and a row has 80 cells:
        // row 2, column 1 starts at byte 160. This layout holds for mode 0 only.
        std::string s;
        for (int c = 0; c < columns; ++c)
            s += static_cast<char>(pc.graphics.adapter().memory[2 * ((row - 1) * 80 + c)]);
        return s;
    }
    // The length is cut at the end of the row. Column 81 gives an empty string, and a column
    // beyond that makes substr() throw.
    std::string at(int row, int column, int length) const {
        return row_text(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(length));
    }
    // The column can be one past the last, 41 or 81, while a wrap is waiting.
    std::pair<int, int> cursor() const { return {pc.text.text_row(), pc.text.text_column()}; }
};

TEST(TextOutput, LocateChecksRowAndColumnForTheMode) {
    struct Case {
        int mode, row, column;
        bool fault;
    } cases[] = {
        {1, 1, 1, false},   {1, 25, 40, false}, {1, 0, 1, true},    {1, 26, 1, true},
        {1, 1, 0, true},    {1, 1, 41, true},   {2, 25, 80, false}, {2, 1, 81, true},
        {0, 25, 80, false}, {0, 1, 81, true},
    };
    for (const Case& c : cases) {
        Screen s(c.mode);
        // Starts from a known position away from the tested ones, so that a refused locate can be
        // seen to have changed nothing.
        s.pc.text.locate(3, 4);
        if (c.fault) {
            try {
                s.pc.text.locate(c.row, c.column);
                // Reached only when locate() accepted a position it had to refuse.
                ADD_FAILURE() << c.row << "," << c.column << " in mode " << c.mode;
            } catch (const Fault& f) {
                EXPECT_EQ(f.code, 5);
                EXPECT_EQ(s.cursor(), std::make_pair(3, 4)) << "a refused locate leaves the cursor";
            }
        } else {
            s.pc.text.locate(c.row, c.column);
            EXPECT_EQ(s.cursor(), std::make_pair(c.row, c.column));
        }
    }
}

TEST(TextOutput, AnItemThatDoesNotFitStartsOnTheNextRow) {
    struct Case {
        // Given for a 40-column line. Five characters from column 36 end on column 40 and fit;
        // from column 37 they would need column 41.
        int column;
        std::string text;
        int start_row, start_column;  // where the item is written
        int end_row, end_column;      // the cursor afterwards
    } cases[] = {
        {36, "ABCDE", 3, 36, 3, 41},  // fills the line: the wrap waits past it
        {37, "ABCDE", 4, 1, 4, 6},    // one too long: moves first
        {40, "Z", 3, 40, 3, 41},
        {2, std::string(40, 'W'), 4, 1, 4, 41},  // a whole line: moves first
        {1, std::string(45, 'Q'), 3, 1, 4, 6},   // longer than a line: continues below
        {10, "", 3, 10, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at column " + std::to_string(c.column));
        Screen narrow(1);
        narrow.pc.text.locate(3, c.column);
        narrow.pc.text.print_text(c.text);
        EXPECT_EQ(narrow.cursor(), std::make_pair(c.end_row, c.end_column));
        // The same in the 80 columns of text mode, where the characters can be read back.
        Screen text(0);
        // Adding 40 keeps the distance to the right margin: column 37 becomes 77, with four
        // columns left in both. Column 1 stays, because it stands for the start of a line.
        text.pc.text.locate(3, c.column == 1 ? 1 : c.column + 40);
        text.pc.text.print_text(c.text);
        const int start = c.start_column == 1 ? 1 : c.start_column + 40;
        // at() reads a single row, so the comparison is limited to the cells from start to column
        // 80.
        const auto shown =
            std::min<std::size_t>(c.text.size(), static_cast<std::size_t>(81 - start));
        EXPECT_EQ(text.at(c.start_row, start, int(shown)), c.text.substr(0, shown));
    }
}

TEST(TextOutput, LineEndsAndFullLines) {
    Screen s(1);
    s.pc.text.locate(10, 1);
    s.pc.text.print_text(std::string(40, 'X'), true);
    EXPECT_EQ(s.cursor(), std::make_pair(12, 1)) << "a full line wraps, then the line end adds one";
    s.pc.text.print_text("AB", true);
    EXPECT_EQ(s.cursor(), std::make_pair(13, 1));
    s.pc.text.print_text("", true);
    EXPECT_EQ(s.cursor(), std::make_pair(14, 1));
    // Text after a full line starts the next row, once.
    s.pc.text.print_text(std::string(40, 'Y'));
    s.pc.text.print_text("AB");
    // The 40 characters fill row 14 and leave the wrap waiting; "AB" then takes columns 1 and 2 of
    // row 15.
    EXPECT_EQ(s.cursor(), std::make_pair(15, 3));
    s.pc.text.print_number(160);
    EXPECT_EQ(s.cursor(), std::make_pair(15, 8));
}

TEST(TextOutput, NumbersHaveASignPositionAndATrailingBlank) {
    Screen s(0);
    s.pc.text.locate(1, 1);
    s.pc.text.print_number(160);
    s.pc.text.print_number(-0.25);
    s.pc.text.print_number(1.5e7, true);
    // A positive number has a blank where a negative one has its minus, and a fraction loses its
    // leading zero. The three items take 5, 5 and 9 columns, 19 together.
    EXPECT_EQ(s.at(1, 1, 19), " 160 -.25  1.5E+07 ");
    EXPECT_EQ(s.cursor(), std::make_pair(2, 1));
    // The trailing blank counts for the line-fit rule: " 160 " needs five columns.
    Screen narrow(1);
    narrow.pc.text.locate(5, 37);
    narrow.pc.text.print_number(160);
    EXPECT_EQ(narrow.cursor(), std::make_pair(6, 6));
}

TEST(TextOutput, FormattedNumbers) {
    struct Case {
        const char* picture;
        // The list does not own its numbers. The arrays behind it live as long as cases, so a Case
        // must not be copied out to outlive it.
        std::initializer_list<double> values;
        // The picture starts over while values remain, and output stops at the first field without
        // a value, so "x#y#z" with 1, 2, 3 gives "x1y2zx3y". A number too wide for its field is
        // printed whole after a "%". Width is judged after rounding, with the minus taking a
        // place: 999.9996 in "###.###" becomes "%1000.000". Halves round away from zero on the
        // decimal value: 1.005 must give 1.01 although the nearest double lies slightly below it.
        const char* text;
    } cases[] = {
        {"####.## ", {160, 100}, " 160.00  100.00 "},
        {"###.###", {1.57}, "  1.570"},
        {"###.###", {-1.5, 1234.5, 999.9996}, " -1.500%1234.500%1000.000"},
        {"####.## ", {-999.999, 0.125, 0.375, -123.455}, "%-1000.00    0.13    0.38 -123.46 "},
        {"#.## ", {1.005, 2.675, 1.015}, "1.01 2.68 1.02 "},
        // Values below the last place round too: 0.06 shows as 0.1.
        {"#.#", {0.25, 0.06, 0.04, -0.06, 10}, "0.30.10.0%-0.1%10.0"},
        {"##", {2.5, -2.5, 0}, " 3-3 0"},
        {"ab#.#c", {1.25, 2}, "ab1.3cab2.0c"},
        {"x ##. y", {7}, "x  7. y"},
        {"##.# and ##", {1.25}, " 1.3 and "},
        {"####.## ", {1e10}, "%10000000000.00 "},
        {".##", {0.5, -0.5, 1.5}, ".50%-.50%1.50"},
        {"#.", {3, -3}, "3.%-3."},
        {"##.##", {-0.5, -99.999}, "-0.50%-100.00"},
        {"x#y#z", {1, 2, 3}, "x1y2zx3y"},
    };
    for (const Case& c : cases) {
        Screen s(0);
        s.pc.text.locate(1, 1);
        s.pc.text.print_formatted(c.picture, c.values);
        const std::string expected = c.text;
        // Compares one cell more than the expected text, so a surplus character after it is
        // noticed.
        EXPECT_EQ(s.at(1, 1, int(expected.size()) + 1), expected + " ") << c.picture;
        EXPECT_EQ(s.cursor(), std::make_pair(1, int(expected.size()) + 1)) << c.picture;
    }
}

TEST(TextOutput, FormattedNumbersFollowTheLineFitRuleAndLineEnd) {
    Screen s(1);
    s.pc.text.locate(20, 38);
    s.pc.text.print_formatted("####.## ", {160, 100}, true);
    // Only three columns are left on row 20 and a formatted value needs eight, so the output moves
    // to row 21, where both fit, and the line end leads to row 22.
    EXPECT_EQ(s.cursor(), std::make_pair(22, 1));
    Screen t(0);
    EXPECT_THROW(t.pc.text.print_formatted("no field", {1}), Fault);
}

TEST(TextOutput, GraphicsCellsReplaceThePixelsUnderThem) {
    struct Case {
        int mode, lit_value, columns;
    } cases[] = {{1, 3, 40}, {2, 1, 80}};
    for (const Case& c : cases) {
        Screen s(c.mode);
        // Fills the area with colour 1 first, so the dark pixels of the glyph must be written as 0
        // and not merely left alone.
        s.pc.graphics.fill_box(0, 0, c.columns * 8 - 1, 31, 1);
        s.pc.text.locate(2, 3);
        s.pc.text.print_text("A");
        EXPECT_EQ(s.cursor(), std::make_pair(2, 4));
        // Row 2, column 3 is the cell with x from 16 to 23 and y from 8 to 15, hence the offsets
        // passed to lit().
        for (int y = 8; y < 16; ++y)
            for (int x = 16; x < 24; ++x)
                EXPECT_EQ(s.pc.graphics.read_pixel(x, y), lit('A', x - 16, y - 8) ? c.lit_value : 0)
                    << "mode " << c.mode << " at " << x << "," << y;
        // Neighbours of the cell keep their pixels.
        EXPECT_EQ(s.pc.graphics.read_pixel(15, 8), 1);
        EXPECT_EQ(s.pc.graphics.read_pixel(24, 15), 1);
        EXPECT_EQ(s.pc.graphics.read_pixel(16, 7), 1);
        EXPECT_EQ(s.pc.graphics.read_pixel(16, 16), 1);
    }
    // The last column of a 640x200 row is column 80.
    Screen wide(2);
    wide.pc.text.locate(25, 80);
    wide.pc.text.print_text("\xDB");
    EXPECT_EQ(wide.pc.graphics.read_pixel(639, 199), 1);
    EXPECT_EQ(wide.pc.graphics.read_pixel(632, 192), 1);
}

TEST(TextOutput, TextModeCellsTakeTheAttribute) {
    Screen s(0);
    s.pc.graphics.set_text_colors(14, 1);
    s.pc.text.locate(2, 78);
    s.pc.text.print_text("Hi!");
    // Kept as a reference because it is read again after the second print.
    const auto& m = s.pc.graphics.adapter().memory;
    const int cell = 2 * (1 * 80 + 77);
    EXPECT_EQ(s.at(2, 78, 3), "Hi!");
    // The background goes into the high half and the foreground into the low half: 1 and 14 give
    // 0x1E. Offsets 1 and 5 are the attributes of "H" and "!"; offset 7 belongs to row 3, column
    // 1.
    EXPECT_EQ(m[cell + 1], 0x1E);
    EXPECT_EQ(m[cell + 5], 0x1E);
    EXPECT_EQ(m[cell + 7], 0x07) << "the next row is untouched";
    EXPECT_EQ(s.cursor(), std::make_pair(2, 81)) << "the wrap waits for the next character";
    s.pc.graphics.set_text_colors(18, 0);
    s.pc.text.print_text("x");
    EXPECT_EQ(m[2 * (2 * 80)], 'x');
    // 18 is 16 + 2: the colour 2 stays in the low half and the 16 turns into bit 7, giving 0x82.
    EXPECT_EQ(m[2 * (2 * 80) + 1], 0x82) << "foreground 16 or more blinks";
}

TEST(TextOutput, ALineEndBelowRow24ScrollsRowsOneTo24) {
    for (int from_row : {24, 25}) {
        Screen s(0);
        for (int r = 1; r <= 25; ++r) {
            s.pc.text.locate(r, 1);
            // Labels the rows "A" to "Y", so a letter tells which row it came from. No line end is
            // printed, as one at row 24 or 25 would already scroll.
            s.pc.text.print_text(std::string(1, static_cast<char>('@' + r)));
        }
        s.pc.text.locate(from_row, 3);
        s.pc.text.print_text("end", true);
        SCOPED_TRACE(from_row);
        EXPECT_EQ(s.cursor(), std::make_pair(24, 1));
        EXPECT_EQ(s.at(1, 1, 1), "B");
        EXPECT_EQ(s.at(22, 1, 1), "W");
        // The old row 24 is found on row 23 after the scroll, while row 25 takes no part in it and
        // keeps its text.
        EXPECT_EQ(s.at(23, 1, 5), from_row == 24 ? "X end" : "X    ");
        EXPECT_EQ(s.row_text(24), std::string(80, ' '));
        EXPECT_EQ(s.at(25, 1, 5), from_row == 25 ? "Y end" : "Y    ");
    }
    // Text ending on the last column of row 24 or 25 scrolls nothing until more text comes;
    // past the end of row 25 it goes on on row 24 rather than overwriting the last column.
    for (int row : {24, 25}) {
        Screen s(0);
        s.pc.text.locate(1, 1);
        s.pc.text.print_text("top");
        s.pc.text.locate(row, 79);
        s.pc.text.print_text("ab");
        EXPECT_EQ(s.at(1, 1, 3), "top");
        EXPECT_EQ(s.at(row, 79, 2), "ab");
        s.pc.text.print_text("c");
        EXPECT_EQ(s.at(1, 1, 3), "   ") << "row 1 scrolled away";
        EXPECT_EQ(s.at(24, 1, 1), "c");
        // Text from row 24 moved up with the scroll; text on row 25 stayed where it was.
        EXPECT_EQ(s.at(row == 24 ? 23 : 25, 79, 2), "ab");
        EXPECT_EQ(s.cursor(), std::make_pair(24, 2));
    }
}

TEST(TextOutput, GraphicsScrollMovesPixelRowsUpByOneCell) {
    Screen s(1);
    s.pc.graphics.plot(5, 8 + 2, 2);  // in row 2's cell
    s.pc.graphics.plot(7, 191, 1);    // bottom line of row 24
    s.pc.graphics.plot(9, 195, 3);    // row 25: stays
    s.pc.text.locate(24, 1);
    // An empty text with a line end is enough to scroll, and it draws no glyph that could disturb
    // the plotted pixels.
    s.pc.text.print_text("", true);
    EXPECT_EQ(s.pc.graphics.read_pixel(5, 2), 2);
    EXPECT_EQ(s.pc.graphics.read_pixel(5, 10), 0);
    EXPECT_EQ(s.pc.graphics.read_pixel(7, 183), 1);
    EXPECT_EQ(s.pc.graphics.read_pixel(7, 191), 0);
    EXPECT_EQ(s.pc.graphics.read_pixel(9, 195), 3);
}

}  // namespace
