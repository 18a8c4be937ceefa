// Alt-F3 text entry, the fit and the text record, Alt-F4 and the replay of text records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/commands.h"
#include "deform/deform.h"
#include "platform/number_text.h"
#include "support/graphics_text.h"
#include "support/run_cgadraw.h"
#include "text/text.h"

namespace {

// Every glyph of the fixture font is an arch over its 8 by 12 cell: up, across, down.
void write_box_font(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "\"BR8\"\r\n";
    for (int i = 0; i < 98; ++i) out << "\"U12R8D12\"\r\n";
    out << "\"0812\"\r\n";
}

struct TextFixture : CommandFixture {
    std::filesystem::path home = make_temp_folder();

    explicit TextFixture(const std::string& keys) : CommandFixture(keys) {
        write_box_font(home / "FONT.1");
        write_box_font(home / "FONT.ROM");
        pc.files.disk().set_home({home});
        frame(10, 76, 90, 100);  // 80 pixels wide, 24 high
        show();
    }
    void frame(float left, float top, float right, float bottom) {
        Session& s = program.session;
        s.frame.left = s.frame.shown_left = left;
        s.frame.top = s.frame.shown_top = top;
        s.frame.right = s.frame.shown_right = right;
        s.frame.bottom = s.frame.shown_bottom = bottom;
    }
    bool lit(int x, int y) const { return pc.graphics.read_pixel(x, y) != 0; }
    std::string field(int n, std::size_t position, std::size_t width) {
        return s().lists.text_list[static_cast<std::size_t>(n)].substr(position - 1, width);
    }
    int x_records() const {
        int n = 0;
        for (const auto& element : program.session.lists.command_list) {
            for (char c : element) n += c == 'X';
        }
        return n;
    }
    void replay_first(GlyphTurn turn = GlyphTurn::recorded) {
        s().lists.text_count = 0;
        pc.graphics.clear_screen();
        show();
        replay_text(program, turn);
    }
};

TEST(TextEntry, FitsTheCellsToTheFrameAndRecordsTheFit) {
    TextFixture f(R"("1" Enter "HELLO" Enter Enter)");
    enter_text(f.program);
    Session& s = f.s();
    EXPECT_EQ(s.lists.text_count, 1);
    EXPECT_EQ(s.lists.command_list[0], "    `X");
    // Five 8-unit cells in 80 pixels and 12 units in 24: 2 and 2.
    EXPECT_EQ(f.field(1, 1, 1), "1");
    EXPECT_EQ(f.field(1, 2, 7), " 10    ");
    EXPECT_EQ(f.field(1, 9, 7), " 100   ");
    EXPECT_EQ(f.field(1, 16, 7), " 2     ");
    EXPECT_EQ(f.field(1, 23, 7), " 2     ");
    EXPECT_EQ(f.field(1, 30, 40), "HELLO" + std::string(35, ' '));
    EXPECT_EQ(f.field(1, 70, 3), " 5 ");
    EXPECT_EQ(f.field(1, 73, 9), " 0       ");
    EXPECT_EQ(s.lists.text_list[1].size(), 100u);
    // The arches tile the frame from its bottom-left corner; the frame itself is gone.
    for (int x : {10, 26, 27, 42, 74, 90}) EXPECT_TRUE(f.lit(x, 76)) << x;
    EXPECT_TRUE(f.lit(10, 100));
    EXPECT_TRUE(f.lit(90, 100));
    EXPECT_FALSE(f.lit(91, 100));
    EXPECT_FALSE(f.lit(50, 75));
    EXPECT_FALSE(f.lit(50, 100));
}

TEST(TextEntry, LengthFieldAndTheFortyCharacterLimit) {
    TextFixture f(R"("1" Enter "ABCDEFGHIJKL" Enter Enter)");
    enter_text(f.program);
    EXPECT_EQ(f.field(1, 70, 3), " 12");
    const std::string long_text(45, 'W');
    TextFixture g("\"1\" Enter \"" + long_text + "\" Enter Enter");
    enter_text(g.program);
    // Input stops at 40, so that the record replays exactly what was drawn; each key
    // refused past the limit beeps.
    EXPECT_EQ(g.s().lettering.typed_text[1], std::string(40, 'W'));
    EXPECT_EQ(g.field(1, 70, 3), " 40");
    EXPECT_EQ(g.tones("800 4"), 5);
    g.replay_first();
    EXPECT_EQ(g.s().lettering.typed_text[1], std::string(40, 'W'));
}

struct FontAnswer {
    const char* answer;
    const char* position_1;
    const char* positions_82_84;
};

void PrintTo(const FontAnswer& a, std::ostream* os) {
    *os << a.answer;
}

class FontField : public ::testing::TestWithParam<FontAnswer> {};

TEST_P(FontField, IsStoredAndReadBackByReplayAndAltF4) {
    const FontAnswer& a = GetParam();
    TextFixture f("\"" + std::string(a.answer) + "\" Enter \"HI\" Enter Enter Enter");
    enter_text(f.program);
    EXPECT_EQ(f.field(1, 1, 1), a.position_1);
    EXPECT_EQ(f.field(1, 82, 3), a.positions_82_84);
    f.s().text.font_ext = "?";
    replace_text(f.program);
    EXPECT_EQ(f.s().text.font_ext, a.answer);
    EXPECT_EQ(f.field(1, 1, 1), a.position_1);
    EXPECT_EQ(f.field(1, 82, 3), a.positions_82_84);
    f.s().text.font_file_name.clear();  // the replay loads it again, by the record's name
    f.replay_first();
    EXPECT_EQ(f.s().text.font_ext, a.answer);
    EXPECT_EQ(f.s().text.font_file_name, std::string("FONT.") + a.answer);
    EXPECT_EQ(f.s().lettering.typed_text[1], "HI");
}

INSTANTIATE_TEST_SUITE_P(Answers, FontField,
                         ::testing::Values(FontAnswer{"1", "1", "   "},
                                           FontAnswer{"ROM", " ", "ROM"}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST(TextEntry, SecondEntryWithTheSameFontDoesNotReadItAgain) {
    TextFixture f(R"("1" Enter "AB" Enter Enter "1" Enter "CD" Enter Enter)");
    enter_text(f.program);
    std::filesystem::remove(f.home / "FONT.1");
    enter_text(f.program);  // a read would fail and wait for a key that is not there
    EXPECT_EQ(f.s().lists.text_count, 2);
    EXPECT_EQ(f.field(2, 30, 2), "CD");
    EXPECT_EQ(f.field(2, 16, 7), " 5     ");  // 80 / (2 * 8)
}

TEST(TextEntry, EmptyTextCancelsWithoutAnXRecordAndLeavesABlankTextRecord) {
    TextFixture f(R"("1" Enter Enter)");
    enter_text(f.program);
    EXPECT_EQ(f.s().lists.text_count, 0);
    EXPECT_EQ(f.s().lists.command_list[0], "    `");
    EXPECT_EQ(f.s().lists.text_list[1], std::string(100, ' '));
    EXPECT_EQ(f.host.keys_left(), 0u);
}

TEST(TextEntry, AHundredAndFirstTextIsRefused) {
    TextFixture f(R"("1" Enter "AB" Enter Enter)");
    f.s().lists.text_count = 100;
    enter_text(f.program);
    EXPECT_EQ(f.tones("800 4"), 1);
    EXPECT_EQ(f.s().lists.text_count, 100);
    EXPECT_EQ(f.s().lists.command_list[0], "    `");
    EXPECT_EQ(f.host.keys_left(), 6u);  // no question was asked
}

TEST(TextEntry, ScreenCreateTextsLeaveTheRecordsPaired) {
    TextFixture f(R"("1" Enter "AB" Enter Enter Enter "1" Enter "CD" Enter Enter)");
    f.s().files.create_mode = 2;
    enter_text(f.program);
    EXPECT_TRUE(f.lit(10, 76));
    EXPECT_EQ(f.s().lists.text_count, 0);
    EXPECT_TRUE(f.s().lists.text_list[1].empty());
    replace_text(f.program);  // the loose text can still be placed again
    EXPECT_TRUE(f.lit(10, 76));
    f.s().files.create_mode = 1;
    enter_text(f.program);
    EXPECT_EQ(f.s().lists.text_count, 1);
    EXPECT_EQ(f.field(1, 30, 2), "CD");
    EXPECT_EQ(f.x_records(), 1);
}

TEST(TextEntry, DeformationScalesAtEntryAndMovesAndTurnsOnReplay) {
    TextFixture f(R"("1" Enter "AB" Enter Enter)");
    Session& s = f.s();
    s.deform.bypass = 0;
    s.deform.scale_x = 2;
    s.deform.rotation = 0.5f;
    s.deform.angle = -0.5f;
    s.deform.centre_x = 160;
    s.deform.centre_y = 100;
    prepare_rotation(s);
    enter_text(f.program);
    // Drawn unturned and twice as wide as the frame; the record keeps the fitted scale.
    EXPECT_TRUE(f.lit(10, 76));
    EXPECT_TRUE(f.lit(42, 76));
    EXPECT_TRUE(f.lit(170, 100));
    EXPECT_EQ(f.field(1, 16, 7), " 5     ");
    EXPECT_EQ(f.field(1, 23, 7), " 2     ");
    EXPECT_EQ(f.field(1, 73, 9), " .5      ");
    const float list_x = read_number(f.field(1, 2, 7)), list_y = read_number(f.field(1, 9, 7));

    f.replay_first();
    const float dx = (list_x - 160) * 2, dy = list_y - 100;
    const float origin_x = dx * s.deform.replay_cos - dy * s.deform.replay_sin + 160;
    const float origin_y = dx * s.deform.replay_sin + dy * s.deform.replay_cos + 100;
    EXPECT_NEAR(s.text.origin_x, origin_x, 0.01);
    EXPECT_NEAR(s.text.origin_y, origin_y, 0.01);
    EXPECT_FLOAT_EQ(s.text.scale_x, 5);
    EXPECT_FLOAT_EQ(s.text.angle, 0.5f);
    // The first stroke, 12 units up at scale 2, turned by 0.5 from +x towards +y.
    EXPECT_TRUE(
        f.lit(to_int(origin_x + 24 * std::sin(0.5)), to_int(origin_y - 24 * std::cos(0.5))));

    f.replay_first(GlyphTurn::upright);
    EXPECT_FLOAT_EQ(s.text.angle, 0);
    EXPECT_TRUE(f.lit(to_int(origin_x), to_int(origin_y - 24)));
}

TEST(TextReplay, TranslationComesBeforeTheScale) {
    TextFixture f(R"("1" Enter "AB" Enter Enter)");
    enter_text(f.program);
    Session& s = f.s();
    s.deform.bypass = 0;
    s.deform.scale_x = 2;
    s.deform.translation_x = 10;
    s.deform.centre_x = 160;
    prepare_rotation(s);
    f.replay_first();
    EXPECT_NEAR(s.text.origin_x, (10 + 10 - 160) * 2 + 160, 0.01);
    EXPECT_NEAR(s.text.origin_y, 100, 0.01);
}

TEST(TextReplay, BlankRecordDrawsNothingAndNamesNoFont) {
    TextFixture f("");
    Session& s = f.s();
    s.lists.text_list[1] = std::string(100, ' ');
    s.lettering.typed_text[1] = "OLD";
    f.replay_first();
    EXPECT_EQ(s.lists.text_count, 1);
    EXPECT_TRUE(s.text.font_file_name.empty());
    EXPECT_TRUE(s.lettering.typed_text[1].empty());
    EXPECT_TRUE(f.lit(158, 100));  // the cursor image is shown, not cancelled twice
}

TEST(TextReplay, LengthFieldCannotReachBeyondTheText) {
    TextFixture f("");
    Session& s = f.s();
    std::string record(100, ' ');
    record.replace(0, 1, "1");
    record.replace(29, 2, "AB");
    record.replace(69, 3, " 90");
    s.lists.text_list[1] = record;
    f.replay_first();
    EXPECT_EQ(s.lettering.typed_text[1].size(), 40u);
}

TEST(ReplaceText, RightAfterAnEntryPlacesTheSameTextWithoutASecondRecord) {
    TextFixture f(R"("1" Enter "HELLO" Enter Enter "6" Enter)");
    enter_text(f.program);
    replace_text(f.program);
    EXPECT_FALSE(f.lit(10, 76));  // the old text is gone
    EXPECT_TRUE(f.lit(20, 76));
    EXPECT_TRUE(f.lit(100, 100));
    EXPECT_EQ(f.x_records(), 1);
    EXPECT_EQ(f.s().lists.text_count, 1);
    EXPECT_EQ(f.field(1, 2, 7), " 20    ");
    EXPECT_EQ(f.field(1, 30, 5), "HELLO");
}

TEST(ReplaceText, EscPutsTheTextAndItsRecordBack) {
    TextFixture f(R"("1" Enter "HELLO" Enter Enter "6" Esc)");
    enter_text(f.program);
    const std::string record = f.s().lists.text_list[1];
    const DisplayMemory picture = f.pc.graphics.adapter().memory;
    EXPECT_THROW(replace_text(f.program), CommandCancelled);
    EXPECT_EQ(f.s().lists.text_list[1], record);
    EXPECT_TRUE(f.pc.graphics.adapter().memory == picture);
}

TEST(ReplaceText, WithNoTextOrNoFontOnlyBeeps) {
    TextFixture f("Enter");
    replace_text(f.program);
    EXPECT_EQ(f.tones("800 4"), 1);
    EXPECT_EQ(f.host.keys_left(), 1u);
}

// In 640x200 a frame whose right side is the screen's last column: the fonts whose letters
// reach the edge of their cell (SCRIPT's joins) and GOTHIC draw the last letter whole, pixel
// for pixel as the same frame further left draws it.
TEST(TextAtTheRightEdge, TheLastLetterIsDrawnWholeIn640) {
    const auto drawn = [](const char* font, float left) {
        TextFixture f(std::string("\"") + font + "\" Enter \"Zebra\" Enter Enter");
        f.pc.graphics.set_screen_mode(2);
        f.s().display.mode = 2;
        f.s().display.x_max = 639;
        f.s().display.colour = 1;
        f.pc.files.disk().set_home({CGADRAW_DATA_DIR});
        f.frame(left, 60, left + 220, 100);
        enter_text(f.program);
        std::set<std::pair<int, int>> lit;
        for (int y = 40; y <= 100; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (f.lit(x, y)) lit.insert({x - static_cast<int>(left), y});
            }
        }
        return lit;
    };
    for (const char* font : {"4", "5"}) {
        const auto at_edge = drawn(font, 419), further_left = drawn(font, 319);
        EXPECT_FALSE(at_edge.empty()) << font;
        EXPECT_TRUE(at_edge == further_left) << "FONT." << font;
    }
}

// A text that the deformation's scale would carry past the screen's edge is refused with the
// beep, like a block put past it: nothing is drawn or recorded, and Alt-F4 can place the text
// again in a frame that fits.
TEST(TextAtTheRightEdge, TextCarriedPastTheEdgeIsRefusedWithTheBeep) {
    TextFixture f(R"("1" Enter "AB" Enter Enter)");
    Session& s = f.s();
    s.deform.bypass = 0;
    s.deform.scale_x = 2;
    f.frame(10, 76, 200, 100);  // twice as wide: to x 390
    EXPECT_THROW(enter_text(f.program), CommandCancelled);
    EXPECT_EQ(f.tones("800 4"), 1);
    EXPECT_EQ(s.lists.text_list[1], std::string(100, ' '));
    EXPECT_EQ(s.lettering.typed_text[1], "AB");
    for (int x = 10; x < 320; ++x) EXPECT_FALSE(f.lit(x, 90)) << x;
}

TEST(TextAtTheRightEdge, ARefusedAltF4KeepsTheTextAndRecordAsTheyWere) {
    TextFixture f(R"("1" Enter "AB" Enter Enter Enter)");
    enter_text(f.program);
    const std::string record = f.s().lists.text_list[1];
    const DisplayMemory picture = f.pc.graphics.adapter().memory;
    Session& s = f.s();
    s.deform.bypass = 0;
    s.deform.scale_x = 8;  // from x 10, 160 pixels wide: past 319
    EXPECT_THROW(replace_text(f.program), CommandCancelled);
    EXPECT_EQ(f.tones("800 4"), 1);
    EXPECT_EQ(s.lists.text_list[1], record);
    EXPECT_TRUE(f.pc.graphics.adapter().memory == picture);
}

TEST(TextEntry, MissingFontIsReportedAndTheTextAbandoned) {
    TextFixture f(R"("9" Enter "HELLO" Enter Space)");
    enter_text(f.program);
    EXPECT_EQ(f.host.keys_left(), 0u);  // the report waited for its key
    Session& s = f.s();
    // The "X" stays with a blank record, which replays as nothing.
    EXPECT_EQ(f.x_records(), 1);
    EXPECT_EQ(s.lists.text_list[1], std::string(100, ' '));
    EXPECT_FALSE(f.lit(10, 76));
    f.replay_first();
    EXPECT_FALSE(f.lit(10, 76));
}

// A long number keeps its sign position when it is cut to its field, and never its
// magnitude.
TEST(TextRecord, NumbersCutToTheirFieldKeepTheSignPosition) {
    struct Case {
        float value;
        std::size_t width;
        const char* text;
    };
    for (const Case& c : {Case{123.4567f, 7, " 123.45"}, Case{-123.4567f, 7, "-123.45"},
                          Case{0.5f, 7, " .5"}, Case{12345678.0f, 7, " 1.23E7"}, Case{40, 3, " 40"},
                          Case{0.017452778f, 9, " .0174528"}, Case{-0.000926536f, 9, "-.0009265"},
                          Case{0.000926536f, 7, " .00093"}, Case{1e-9f, 9, " 0"}}) {
        EXPECT_EQ(text_record_number(c.value, c.width), c.text) << c.value;
    }
}

// The "X" that starts a linked list pairs with that list's first text record.
TEST(TextEntry, ALinkMadeByTheXRecordStartsTheTextsAfresh) {
    TextFixture f(R"("1" Enter "AB" Enter "PART" Enter Enter)");
    const auto folder = make_temp_folder();
    f.pc.files.disk().map_drive('A', folder);
    Session& s = f.s();
    for (int k = 1; k <= 3; ++k) {
        s.lists.command_list[0] += "X";
        s.lists.text_list[static_cast<std::size_t>(k)] = std::string(100, ' ');
    }
    s.lists.text_count = 3;
    s.lists.command_index = 98;
    s.lists.command_list[98] = std::string(254, '[');
    enter_text(f.program);
    ASSERT_TRUE(std::filesystem::exists(folder / "PART.PIC"));
    EXPECT_EQ(s.lists.command_list[0], "    X");
    EXPECT_EQ(s.lists.text_count, 1);
    EXPECT_EQ(f.field(1, 30, 3), "AB ");
    EXPECT_EQ(s.lettering.typed_text[1], "AB");
    EXPECT_TRUE(s.lists.text_list[2].empty());
    EXPECT_TRUE(f.lit(10, 76));
}

// With the list full and no link made, the "X" is refused and no text is left behind.
TEST(TextEntry, ARefusedXRecordLeavesNoText) {
    // A: has no disk: the link's name, then a key for the disk error report.
    TextFixture f(R"("1" Enter "AB" Enter "PART" Enter Enter Enter)");
    Session& s = f.s();
    s.lists.text_list[1] = std::string(100, ' ');
    s.lists.text_count = 1;
    s.lists.command_index = 98;
    s.lists.command_list[98] = std::string(254, '[');
    enter_text(f.program);
    EXPECT_EQ(s.lists.command_list[98], std::string(254, '['));
    EXPECT_EQ(s.lists.text_count, 1);
    EXPECT_TRUE(s.lists.text_list[2].empty());
    EXPECT_TRUE(s.lettering.typed_text[2].empty());
    EXPECT_FALSE(f.lit(10, 76));
    EXPECT_EQ(f.host.keys_left(), 1u);  // no frame was offered
}

TEST(TextSize, TheNKeyGetsTheCurrentTextAndCell) {
    TextFixture f(R"("1" Enter "HELLO" Enter Enter)");
    float characters = 0, width = 0, height = 0;
    EXPECT_FALSE(current_text_size(f.program, characters, width, height));
    enter_text(f.program);
    ASSERT_TRUE(current_text_size(f.program, characters, width, height));
    EXPECT_FLOAT_EQ(characters, 5);
    EXPECT_FLOAT_EQ(width, 8);
    EXPECT_FLOAT_EQ(height, 12);
}

// The file's text records after "TEXT", one a line without their quotes.
std::vector<std::string> saved_text_records(const std::filesystem::path& file) {
    const auto bytes = read_file_bytes(file);
    const std::string saved(bytes.begin(), bytes.end());
    std::vector<std::string> records;
    std::size_t at = saved.find("\"TEXT\"\r\n");
    if (at == std::string::npos) return records;
    at += 8;
    while (at + 1 < saved.size() && saved[at] == '"') {
        const std::size_t close = saved.find("\"\r\n", at + 1);
        if (close == std::string::npos) break;
        records.push_back(saved.substr(at + 1, close - at - 1));
        at = close + 3;
    }
    return records;
}

TEST(TextEndToEnd, AnEmptyAnswerLeavesABlankRecordThatTheSaveWritesLast) {
    const RunResult r = run_cgadraw(
        "Enter Enter\n"
        "A-F3 \"1\" Enter \"AB\" Enter Enter\n"
        "A-F3 \"1\" Enter Enter\n"
        "C-F2 \"EMPTY\" Enter\n");
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    const std::vector<std::string> records = saved_text_records(r.drive_a / "EMPTY.PIC");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].substr(29, 2), "AB");
    EXPECT_EQ(records[1], std::string(100, ' '));
}

// A text as long as a record holds, typed into the text window over a filled picture: while
// it is typed and after the window has closed, nothing outside the window has changed.
TEST(TextEndToEnd, AFortyCharacterTextIsEchoedInsideItsWindowInBothModes) {
    const std::string text = "Quick brown foxes jump over lazy dog 40!";
    ASSERT_EQ(text.size(), 40u);
    struct Case {
        int mode;
        const char* picture;
    };
    for (const Case& c : {Case{1, "Enter Enter Right*10 F8 F2 F4 "},
                          Case{2, "Enter Enter S-F9 \"2\" Enter Right*10 F8 F2 F2 "}}) {
        const std::string typing = std::string(c.picture) + "A-F3 \"1\" Enter \"" + text + "\"";
        const RunResult before = run_cgadraw(c.picture);
        const RunResult during = run_cgadraw(typing);
        const RunResult after = run_cgadraw(typing + " Enter Esc");
        ASSERT_EQ(during.exit_status, 0) << during.standard_error;
        ASSERT_EQ(after.exit_status, 0) << after.standard_error;
        EXPECT_EQ(pixels_changed_outside(during, before, c.mode, 11, 28, 319, 79), 0)
            << "mode " << c.mode;
        EXPECT_TRUE(after.bsc == before.bsc) << "mode " << c.mode;
        // The field shows the end of the answer, the cursor's cell after it.
        EXPECT_TRUE(shows_text(during, c.mode, 9, 8, text.substr(9) + " ")) << "mode " << c.mode;
    }
}

TEST(TextEndToEnd, SaveLoadAndReplayKeepEveryTextInPlace) {
    const RunResult entered = run_cgadraw(
        "Enter Enter\n"
        "A-F3 \"3\" Enter \"Saved, text\" Enter L Right*20 Up*3 Enter\n"
        "A-F3 \"1\" Enter \"2nd\" Enter \"2\"*5 Enter\n"
        "C-F2 \"TXT\" Enter\n");
    ASSERT_EQ(entered.exit_status, 0) << entered.standard_error;
    const std::string saved = [&] {
        const auto bytes = read_file_bytes(entered.drive_a / "TXT.PIC");
        return std::string(bytes.begin(), bytes.end());
    }();
    EXPECT_NE(saved.find("\"TEXT\"\r\n\"3 2      100   "), std::string::npos) << saved;
    RunOptions same_drive;
    same_drive.drive_a = entered.drive_a;
    const RunResult loaded = run_cgadraw("Enter Enter C-F1 \"TXT\" Enter", same_drive);
    ASSERT_EQ(loaded.exit_status, 0) << loaded.standard_error;
    const RunResult replayed = run_cgadraw("Enter Enter C-F1 \"TXT\" Enter C-F5", same_drive);
    ASSERT_EQ(entered.bsc.size(), 16512u);
    EXPECT_TRUE(loaded.bsc == entered.bsc);
    EXPECT_TRUE(replayed.bsc == entered.bsc);
}

}  // namespace
