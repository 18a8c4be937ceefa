/*
 * Feeds scripted keystrokes to the line input routine through a headless host, then checks the
 * returned text, the keys left unread and, for the fixture tests, what was drawn in text memory. A
 * script is parsed into keys, the host hands them to the services object, and input_line consumes
 * them until an Enter completes an acceptable entry. Tests that care about the screen use the
 * fixture, whose run step must come before any read of the screen or cursor.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "platform/pc_services.h"

namespace {

struct Typed {
    std::string result;
    // Keys still queued after the call returns, which shows how far the routine read: 0 means it
    // consumed the whole script.
    std::size_t keys_left = 0;
};

// Builds a fresh host and machine per call, so no keys or cursor position carry over between
// cases.
Typed type_into(std::string_view script, InputKind kind) {
    HeadlessHost host(parse_key_script(script));
    Machine machine;
    PcServices pc{host, machine};
    Typed typed;
    typed.result = pc.text.input_line("Q", kind);
    typed.keys_left = host.keys_left();
    return typed;
}

TEST(InputLine, TakesOneItemOrTheWholeLine) {
    struct Case {
        const char* script;
        InputKind kind;
        const char* result;
    };
    const auto text = InputKind::text_item;
    const auto number = InputKind::number_item;
    const auto line = InputKind::whole_line;
    // The scripts are raw strings, so a backslash before a quote reaches the key script parser
    // intact. A text item loses outer blanks unless quoted, and a quote counts as a delimiter when
    // it opens the item: say "hi" keeps its quotes. An unquoted comma, or text after a closing
    // quote, rejects the line, so "a,b" then "c" returns c. Number items reject quotes too but
    // accept an empty line. Whole lines come back untouched.
    const Case cases[] = {
        {R"("  hello  " Enter)", text, "hello"},
        {R"(Enter)", text, ""},
        {R"("\"a, b\"" Enter)", text, "a, b"},
        {R"("  \" kept \"   " Enter)", text, " kept "},
        {R"("\"open" Enter)", text, "open"},
        {R"("a,b" Enter "c" Enter)", text, "c"},
        {R"("\"a\"b" Enter "c" Enter)", text, "c"},
        {R"("say \"hi\"" Enter)", text, "say \"hi\""},
        {R"(" -3.5 " Enter)", number, "-3.5"},
        {R"(Enter)", number, ""},
        {R"("12x" Enter "1e3" Enter)", number, "1e3"},
        {R"("\"5\"" Enter "5" Enter)", number, "5"},
        {R"("1,2" Enter "2" Enter)", number, "2"},
        {R"("  a, \"b\" ,c  " Enter)", line, "  a, \"b\" ,c  "},
        {R"("abX" Backspace "c" Enter)", text, "abc"},
        {R"(Backspace Backspace "x" Enter)", text, "x"},
        {R"("ab" Backspace*5 "z" Enter)", text, "z"},
        {R"("a" Left F1 C-F10 "b" Enter)", text, "ab"},
        {R"("a" Esc Tab chr:0 "b" Enter)", text, "ab"},
        {R"(chr:130 chr:255 Enter)", text, "\x82\xFF"},  // the upper half of the character set
    };
    for (const auto& c : cases) {
        const Typed typed = type_into(c.script, c.kind);
        EXPECT_EQ(typed.result, c.result) << c.script;
        EXPECT_EQ(typed.keys_left, 0u) << c.script;  // it stopped at the last Enter
    }
}

TEST(InputLine, StopsAtTheFirstEnterAndCapsTheLine) {
    const Typed first = type_into(R"("one" Enter "two" Enter)", InputKind::text_item);
    EXPECT_EQ(first.result, "one");
    // Reading ends at the first accepted Enter, so t, w, o and the second Enter stay queued.
    EXPECT_EQ(first.keys_left, 4u);
    const Typed longest = type_into(R"("x"*300 Enter)", InputKind::whole_line);
    EXPECT_EQ(longest.result, std::string(255, 'x'));
}

TEST(InputLine, RunsOutOfKeysWithoutReturning) {
    // Without an Enter the call can't finish; the exhausted script surfaces as an exception
    // instead of returning the partial text abc.
    EXPECT_THROW(type_into(R"("abc")", InputKind::text_item), RunEnded);
}

TEST(WaitKey, GivesOneCharacterAndDropsExtendedCodes) {
    HeadlessHost host(parse_key_script(R"(F1 "a" Up Enter)"));
    Machine machine;
    PcServices pc{host, machine};
    // F1 and Up each give a single 0 and leave no second code behind, so four scripted keys match
    // four calls exactly.
    EXPECT_EQ(pc.text.wait_key(), 0);
    EXPECT_EQ(pc.text.wait_key(), 'a');
    EXPECT_EQ(pc.text.wait_key(), 0);
    EXPECT_EQ(pc.text.wait_key(), 13);
    pc.text.set_num_lock();
    EXPECT_TRUE(host.num_lock());
}

class InputLineScreen : public ::testing::Test {
  protected:
    // Rows and columns count from 1. A row takes 160 bytes, two per cell with the character first,
    // so row 3, column 5 is read at 2 * 160 + 4 * 2 = 328. Needs run first, because pc is null
    // until then.
    std::string row_text(int row, int length) const {
        std::string text;
        for (int column = 1; column <= length; ++column)
            text += static_cast<char>(
                pc->graphics.adapter().memory[(row - 1) * 160 + (column - 1) * 2]);
        return text;
    }
    // The host and machine must exist before the services built on them. Starting at row 3, column
    // 5 puts four blanks ahead of the prompt in the expected rows.
    void run(std::string_view script, InputKind kind) {
        host = std::make_unique<HeadlessHost>(parse_key_script(script));
        machine = std::make_unique<Machine>();
        pc = std::make_unique<PcServices>(*host, *machine);
        pc->graphics.set_screen_mode(0);
        pc->text.locate(3, 5);
        result = pc->text.input_line("Name", kind);
    }
    // Members are destroyed in reverse order, so pc goes before the machine and host it was
    // constructed from; keep it declared after them.
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<PcServices> pc;
    std::string result;
};

TEST_F(InputLineScreen, EchoesEditsAndMovesToTheNextRow) {
    run(R"("abX" Backspace "c" Enter)", InputKind::text_item);
    EXPECT_EQ(result, "abc");
    EXPECT_EQ(row_text(3, 14), "    Name? abc ");
    EXPECT_EQ(pc->text.text_row(), 4);
    EXPECT_EQ(pc->text.text_column(), 1);
}

TEST_F(InputLineScreen, RedoFromStartAsksAgainBelow) {
    run(R"("a,b" Enter "ok" Enter)", InputKind::text_item);
    EXPECT_EQ(result, "ok");
    EXPECT_EQ(row_text(3, 13), "    Name? a,b");
    EXPECT_EQ(row_text(4, 16), "?Redo from start");
    EXPECT_EQ(row_text(5, 8), "Name? ok");
    EXPECT_EQ(pc->text.text_row(), 6);
}

TEST_F(InputLineScreen, LaterRedosAskAgainInPlace) {
    run(R"("a,b" Enter "c,d" Enter "e,f" Enter "ok" Enter)", InputKind::text_item);
    EXPECT_EQ(result, "ok");
    EXPECT_EQ(row_text(4, 16), "?Redo from start");
    // The second and third rejections reuse row 5 rather than scrolling down. The blank after ok
    // proves that the longer e,f was erased, and the empty row 6 that no further message was
    // printed.
    EXPECT_EQ(row_text(5, 10), "Name? ok  ");
    EXPECT_EQ(row_text(6, 16), std::string(16, ' '));
    EXPECT_EQ(pc->text.text_row(), 6);
}

TEST_F(InputLineScreen, WholeLineHasNoQuestionMark) {
    run(R"("Hi, you" Enter)", InputKind::whole_line);
    EXPECT_EQ(result, "Hi, you");
    EXPECT_EQ(row_text(3, 15), "    NameHi, you");
}

TEST_F(InputLineScreen, BackspaceAcrossTheRowEndErasesTheRightCell) {
    // 76 characters fill row 3 from column 5; two more wrap onto row 4.
    run(R"("Q"*70 "abcdefgh" Backspace Backspace Backspace Enter)", InputKind::whole_line);
    EXPECT_EQ(result, std::string(70, 'Q') + "abcde");
    EXPECT_EQ(row_text(3, 80), "    Name" + std::string(70, 'Q') + "ab");
    // The three Backspaces remove h, g and f, leaving columns 4 to 6 blank on this row.
    EXPECT_EQ(row_text(4, 6), "cde   ");
    EXPECT_EQ(pc->text.text_row(), 5);
}

}  // namespace
