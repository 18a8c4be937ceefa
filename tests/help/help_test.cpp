// The help menu, the six help pages and the compiler that makes them from their sources.
#include "help/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "help/help_pages.h"
#include "platform/render.h"
#include "support/graphics_text.h"
#include "support/pattern.h"
#include "support/started_program.h"

namespace {

// A page holds two bytes a cell, the character and then its attribute, 80 cells a row. The
// characters are thus at the even offsets: row 1, column 0 is byte 160.
std::string page_row(const HelpPage& page, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column)
        text += static_cast<char>(page[static_cast<std::size_t>((row * 80 + column) * 2)]);
    return text;
}

// The attribute follows its character, at the odd offset; its low four bits are the letter's
// colour and the high four the background.
std::uint8_t attribute_at(const HelpPage& page, int row, int column) {
    return page[static_cast<std::size_t>((row * 80 + column) * 2 + 1)];
}

// Searches row by row, so a text that runs on from one row to the next is not found.
bool page_has(const HelpPage& page, const std::string& text) {
    for (int row = 0; row < 25; ++row)
        if (page_row(page, row).find(text) != std::string::npos) return true;
    return false;
}

// The tests pass alt_h through extended_key(), while esc is sent as a plain one-character string.
constexpr int alt_h = 35, esc = 27;

TEST(HelpPages, EachHasItsTitleOnABandOfSquares) {
    const char* titles[] = {"REGULAR FUNCTION KEYS",
                            "SHIFT-FUNCTION KEY COMBINATIONS",
                            "CONTROL-FUNCTION KEY COMBINATIONS",
                            "ALTERNATE-FUNCTION KEY COMBINATIONS",
                            "TEXT ENTRY",
                            "VARIABLE CURSOR CONTROL"};
    for (int index = 0; index < help_screen_count; ++index) {
        const HelpPage page = help_page(index);  // throws when a source is not 25 rows of 80 cells
        const std::string top = page_row(page, 0);
        const std::string title = std::string(" ") + titles[index] + " ";
        const std::size_t at = top.find(title);
        ASSERT_NE(at, std::string::npos) << index;
        // The title may be one column off centre, as an odd length can't be centred exactly. The
        // sizes are unsigned, so the smaller is taken from the larger; a plain subtraction could
        // wrap round to a huge number. For " TEXT ENTRY ", 12 long, the expected start is 34 and
        // 33 to 35 pass.
        EXPECT_LE(at > 40 - title.size() / 2 ? at - (40 - title.size() / 2)
                                             : (40 - title.size() / 2) - at,
                  1u)
            << index;
        std::set<int> colours;
        const int band_background = index == 5 ? 1 : 0;  // the last page's band is on blue
        for (std::size_t column = 0; column < 80; ++column) {
            const std::uint8_t attribute = attribute_at(page, 0, static_cast<int>(column));
            // The title's cells, with the blank at each end, share one attribute. Every other cell
            // of the row must be a square, and its letter colour is collected to see how many
            // colours the band uses.
            if (column >= at && column < at + title.size()) {
                EXPECT_EQ(attribute, 0x1F) << index << " column " << column;
                continue;
            }
            EXPECT_EQ(static_cast<std::uint8_t>(top[column]), 0xFE)
                << index << " column " << column;
            EXPECT_EQ(attribute >> 4, band_background) << index << " column " << column;
            colours.insert(attribute & 0x0F);
        }
        EXPECT_GE(colours.size(), 12u) << index;  // the band steps through the colour set
    }
}

TEST(HelpPages, KeyPagesListEveryKeyOfTheirRow) {
    const char* prefixes[] = {"F", "Shift-F", "Ctrl-F", "Alt-F"};
    for (int index = 0; index < 4; ++index) {
        const HelpPage page = help_page(index);
        for (int key = 1; key <= 10; ++key) {
            // The blank after the number keeps F1 from being found in the row of F10, and
            // starts_with ties the label to the fifth column, so a mention of the key inside
            // another row's description doesn't count.
            const std::string label =
                "    " + std::string(prefixes[index]) + std::to_string(key) + " ";
            bool found = false;
            for (int row = 1; row < 25; ++row)
                found = found || page_row(page, row).starts_with(label);
            EXPECT_TRUE(found) << prefixes[index] << key;
        }
    }
}

TEST(HelpPages, DrawingsUseTheLineCharacters) {
    struct Case {
        int index;
        std::vector<std::string> texts;
    };
    // The texts are in the adapter's own character set, one byte a character: double and single
    // line pieces, and 0x18, 0x19, 0x1B, 0x1A for the arrows up, down, left and right. A hex
    // escape takes in every hex digit after it, so a text added here with a digit or a letter A to
    // F straight after an escape needs its literal split.
    const Case cases[] = {
        {4,
         {"\xC9\xCD\xCD", "\xCD\xBB", "\xC8\xCD", "\xCD\xBC", "\xBA", "\xDA\xC4", "\xC4\xBF",
          "\xC0\xC4", "\xC4\xD9", "\xB3  1-PLAIN", "2-OUTLINE", "3-ROMAN", "4-GOTHIC", "5-SCRIPT",
          "Alt-F4"}},
        {5,
         {"\xDA\xC4\xC4\xC4\xC2", "\xC3\xC4\xC4\xC4\xC5", "\xC0\xC4\xC4\xC4\xC1", "\xB3 8 \xB3",
          "\xB3 \x18 \xB3", "\xB3 \x19 \xB3", "\xB3 \x1B \xB3", "\xB3 \x1A \xB3", "\xB3 Ctrl \xB3",
          "Num Lock"}},
    };
    for (const Case& c : cases) {
        const HelpPage page = help_page(c.index);
        for (const std::string& text : c.texts)
            EXPECT_TRUE(page_has(page, text)) << c.index << ": " << text;
    }
}

// A line of text: characters joined by single blanks; two blanks or more end it.
struct TextRun {
    // Columns from 0, both inclusive; a single character has first equal to last.
    int first, last;
};

std::vector<TextRun> text_runs(const std::string& row) {
    std::vector<TextRun> runs;
    for (int column = 0; column < 80; ++column) {
        if (row[static_cast<std::size_t>(column)] == ' ') continue;
        // A distance of 1 is the next character and 2 leaves one blank between, so both extend the
        // run. "AB C  D" gives the runs 0..3 and 6..6, as D is 3 columns after C.
        if (!runs.empty() && column - runs.back().last <= 2)
            runs.back().last = column;
        else
            runs.push_back({column, column});
    }
    return runs;
}

// Any background but black counts as a band, whatever its colour.
bool on_a_band(std::uint8_t attribute) {
    return (attribute >> 4) != 0;
}

// Each line of a page sits wholly on one band, with a blank of the band at each end, or wholly
// on the black between them (the notes and drawings).
TEST(HelpPages, EveryLineStaysInsideItsBand) {
    for (int index = 0; index < help_screen_count; ++index) {
        const HelpPage page = help_page(index);
        for (int row = 1; row < 25; ++row) {
            for (const TextRun& run : text_runs(page_row(page, row))) {
                const std::uint8_t first = attribute_at(page, row, run.first);
                bool same = true;
                // The single blanks inside the run are tested too, since a gap in the band between
                // two words would show. This compares only band with black; a change from one band
                // colour to another is left to the check of the ends below.
                for (int column = run.first; column <= run.last; ++column)
                    same = same && on_a_band(attribute_at(page, row, column)) == on_a_band(first);
                EXPECT_TRUE(same) << "page " << index + 1 << " row " << row << " columns "
                                  << run.first + 1 << ".." << run.last + 1 << " leave their band";
                // Text on black has no band to keep a margin in, and a run that has already failed
                // would only be reported twice.
                if (!same || !on_a_band(first)) continue;
                // Asks for the same background as the run's first cell. Columns off the screen
                // count as outside the band, so text on a band fails when it touches column 0 or
                // 79.
                const auto band_at = [&](int column) {
                    return column >= 0 && column < 80 &&
                           attribute_at(page, row, column) >> 4 == first >> 4;
                };
                EXPECT_TRUE(band_at(run.first - 1) && band_at(run.last + 1))
                    << "page " << index + 1 << " row " << row << " columns " << run.first + 1
                    << ".." << run.last + 1 << " reach the end of their band";
            }
        }
    }
}

// The relative luminance of the web accessibility guidelines: each channel is made linear and
// weighted by how bright the eye finds it. The shifts of 16, 8 and 0 take red, green and blue in
// the order of the weights, which add up to 1, so black gives 0 and white 1.
double relative_luminance(std::uint32_t rgb) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int channel = 0; channel < 3; ++channel) {
        const double value = ((rgb >> (16 - 8 * channel)) & 0xFF) / 255.0;
        const double linear =
            value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        sum += weights[channel] * linear;
    }
    return sum;
}

// The contrast ratio of letter to background, from 1 for equal colours to 21 for black and white.
// The lighter one goes on top, so it doesn't matter which of the two is the letter.
double contrast(std::uint8_t attribute) {
    const double a = relative_luminance(standard_colour(attribute & 0x0F));
    const double b = relative_luminance(standard_colour((attribute >> 4) & 0x0F));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The function keys' page picks its own colours: every letter on it stands out from its band
// at least as well as light grey does on the blue bands of every page.
TEST(HelpPages, TheFirstPageReadsAtLeastAsWellAsTheBlueBands) {
    const HelpPage page = help_page(0);
    // 0x17 is light grey on blue, the measure for the rest. Blanks are skipped below because their
    // letter colour can't be seen, and the small allowance keeps rounding from failing an equal
    // contrast. The set holds each faint attribute once, however many cells use it.
    const double least = contrast(0x17);
    std::set<int> faint;
    for (int row = 1; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            const std::uint8_t attribute = attribute_at(page, row, column);
            const bool letter = page_row(page, row)[static_cast<std::size_t>(column)] != ' ';
            if (letter && contrast(attribute) < least - 1e-9) faint.insert(attribute);
        }
    }
    EXPECT_TRUE(faint.empty()) << faint.size() << " faint colours, the first " << std::hex
                               << (faint.empty() ? 0 : *faint.begin());
}

// A source of the right shape: every cell a blank in colour k, with some rows changed.
std::string source_with(const std::vector<std::pair<int, std::string>>& text_rows, int rows = 25) {
    // These four lines come before the text grid, so text row r, counted from 0, is line r + 5 of
    // the source. The line numbers in the expected messages below rest on this.
    std::string source = "# test page\ncolour k 07\ncolour t 1F   # title\ntext\n";
    for (int row = 0; row < rows; ++row) {
        std::string line = "|" + std::string(80, ' ') + "|";
        // A replacement stands for the whole line, bars included, so that a test can also leave
        // out a bar or change the width.
        for (const auto& [which, replacement] : text_rows)
            if (which == row) line = replacement;
        source += line + "\n";
    }
    source += "colours\n";
    // The colour grid has 25 rows whatever the argument says, so a different count makes the two
    // grids disagree. Its row 3 ends in t, the one cell not in colour k; it shows that colours
    // land in the right cell and that a missing key is noticed.
    for (int row = 0; row < 25; ++row)
        source += "|" + std::string(row == 3 ? 79 : 80, 'k') + (row == 3 ? "t|\n" : "|\n");
    return source;
}

TEST(HelpCompiler, TurnsTheGridsIntoCells) {
    // Seven drawn characters and 73 x make the 80 cells. The line characters, the square and the
    // arrow take several bytes each in UTF-8, so the row is only accepted when characters and not
    // bytes are counted.
    const HelpPage page =
        compile_help_page(source_with({{3, "|╔═╗ ■→│" + std::string(73, 'x') + "|"}}), "test");
    const std::uint8_t expected[] = {0xC9, 0xCD, 0xBB, ' ', 0xFE, 0x1A, 0xB3, 'x'};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(page[static_cast<std::size_t>((3 * 80 + column) * 2)], expected[column])
            << column;
    EXPECT_EQ(attribute_at(page, 3, 0), 0x07);
    EXPECT_EQ(attribute_at(page, 3, 79), 0x1F);
    EXPECT_EQ(page[0], ' ');
}

TEST(HelpCompiler, MalformedSourcesFailNamingWhere) {
    struct Case {
        std::string source;
        std::string message;
    };
    const std::string wide = source_with({});
    const Case cases[] = {
        {source_with({{2, "|" + std::string(79, ' ') + "|"}}),
         "test line 7: a row of 79 cells, not 80"},
        {source_with({{2, "|" + std::string(81, ' ') + "|"}}),
         "test line 7: a row of 81 cells, not 80"},
        {source_with({}, 24), "rows, not 25 each"},
        {source_with({}, 26), "rows, not 25 each"},
        {source_with({{0, std::string(80, 'x')}}),
         "test line 5: a grid row runs from one bar to another"},
        {source_with({{1, "|€" + std::string(79, ' ') + "|"}}),
         "text row 2, column 1 holds a character the set lacks"},
        {wide.substr(0, wide.find("colour t")) + wide.substr(wide.find("text\n")),
         "colour row 4, column 80 holds a letter without a key"},
        {"colour k 7\n" + wide, "test line 1: expected: colour <letter> <two hex digits>"},
        {"colour k 0G\n" + wide, "test line 1: an attribute is two hex digits"},
        {"hello\n" + wide, "test line 1: expected a colour key"},
        {source_with({{1, "|\xC3" + std::string(79, ' ') + "|"}}), "not UTF-8"},
    };
    for (const Case& c : cases) {
        try {
            compile_help_page(c.source, "test");
            ADD_FAILURE() << "compiled: " << c.message;
        } catch (const std::runtime_error& error) {
            // Only a part of the message is looked for, as some of the expected texts leave out
            // the name and the line. The whole message is printed when the part is absent.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// A name for failure messages and the keys that bring a freshly started program into that screen
// state.
struct ScreenSetup {
    const char* name;
    std::vector<std::string> keys;
};

// Key 85 steps the palette and key 84 the background, so the number of presses picks the values in
// the name. The last entry changes the mode by answering a prompt with 2 and Enter.
const ScreenSetup setups[] = {
    {"320x200", {}},
    {"palette 2, background 9", {extended_key(85), extended_key(85), extended_key(84)}},
    {"palette 3, background 10",
     {extended_key(85), extended_key(85), extended_key(85), extended_key(84), extended_key(84)}},
    {"640x200", {extended_key(92), "2", "\r"}},
};

TEST(HelpMenu, EveryPageShowsExactlyAsStored) {
    for (int digit = 1; digit <= 6; ++digit) {
        StartedProgram run;
        // With no keys left, the program is still waiting on the page, and press ends with
        // RunEnded. The display memory can therefore be compared while the page is up; it must
        // hold the page's bytes from its very start.
        EXPECT_THROW(
            run.press({extended_key(alt_h), std::string(1, static_cast<char>('0' + digit))}),
            RunEnded);  // the run ends on the page
        EXPECT_EQ(run.pc.graphics.screen_mode(), 0);
        const HelpPage page = help_page(digit - 1);
        EXPECT_TRUE(std::equal(page.begin(), page.end(), run.pc.graphics.adapter().memory.begin()))
            << digit;
        EXPECT_EQ(run.session.help.screen_index, digit - 1);
    }
}

TEST(HelpMenu, AfterEveryPageThePictureComesBack) {
    for (const ScreenSetup& setup : setups) {
        for (int digit = 1; digit <= 6; ++digit) {
            StartedProgram run;
            run.press(setup.keys);
            // Drawn after the setup keys, so that the pattern is made in the mode and colours
            // under test. A help page overwrites the start of this same memory, so the picture has
            // to be kept elsewhere and put back.
            draw_pattern(run.pc);
            const DisplayMemory before = run.pc.graphics.adapter().memory;
            // A copy of the adapter, not a reference, since the registers change while help is up.
            // Memory alone would not show a wrong palette, background or mode.
            const Adapter registers = run.pc.graphics.adapter();
            const int mode = run.pc.graphics.screen_mode();
            const std::string choice(1, static_cast<char>('0' + digit));
            // The x leaves the page for the menu and Esc leaves the menu.
            run.press({extended_key(alt_h), choice, "x", std::string(1, static_cast<char>(esc))});
            EXPECT_EQ(run.pc.graphics.screen_mode(), mode) << setup.name << " page " << digit;
            EXPECT_EQ(run.pc.graphics.adapter().mode_control, registers.mode_control)
                << setup.name << " page " << digit;
            EXPECT_EQ(run.pc.graphics.adapter().color_select, registers.color_select)
                << setup.name << " page " << digit;
            EXPECT_TRUE(run.pc.graphics.adapter().memory == before)
                << setup.name << " page " << digit;
        }
    }
}

TEST(HelpMenu, ShowsItsLinesAndTakesBadChoices) {
    StartedProgram run;
    EXPECT_THROW(run.press({extended_key(alt_h), "8"}), RunEnded);  // waiting after the message
    const struct {
        int row, column;
        const char* text;
    } lines[] = {
        {4, 17, "HELP"},
        {6, 8, "Esc-Exit HELP"},
        {8, 8, "1-Function keys"},
        {10, 8, "2-Shft Function keys"},
        {12, 8, "3-Ctrl Function keys"},
        {14, 8, "4-Alt Function keys"},
        {16, 8, "5-Text entry"},
        {18, 8, "6-Variable cursor Ctrl"},
        {20, 8, "PLEASE ENTER CHOICE 8 "},
        {21, 8, "BAD CHOICE,TRY AGAIN"},
    };
    for (const auto& line : lines)
        EXPECT_TRUE(shows_text(run.pc, line.row, line.column, line.text)) << line.text;
    StartedProgram again;
    // The x only dismisses the message: its row is blanked over the full 20 characters, while the
    // refused 8 stays on the prompt's row until another choice is typed.
    EXPECT_THROW(again.press({extended_key(alt_h), "8", "x"}), RunEnded);  // the menu asks again
    EXPECT_TRUE(shows_text(again.pc, 21, 8, std::string(20, ' ')));
    EXPECT_TRUE(shows_text(again.pc, 20, 8, "PLEASE ENTER CHOICE 8 "));
    EXPECT_EQ(again.pc.graphics.read_pixel(50, 20), 3);  // still open
}

TEST(HelpMenu, AnyKeyButADigitClosesItWithThePictureAsBefore) {
    // 0 is among the closing keys, although 8 and 9 are refused with a message and 1 to 6 open
    // pages.
    const std::vector<std::string> closing = {
        std::string(1, static_cast<char>(esc)), "a", "Z", "0", extended_key(59), "\r"};
    for (const std::string& key : closing) {
        StartedProgram run;
        draw_pattern(run.pc);
        const DisplayMemory before = run.pc.graphics.adapter().memory;
        // A bad choice and its dismissal come first, so the message must be gone from the picture
        // too. A press that returns without RunEnded shows that help is no longer waiting for a
        // key.
        run.press({extended_key(alt_h), "9", "x", key});
        EXPECT_TRUE(run.pc.graphics.adapter().memory == before) << static_cast<int>(key.back());
        // The 9 typed earlier must not remain as the choice once the menu has closed.
        EXPECT_EQ(run.session.help.choice, 0);
    }
}

}  // namespace
