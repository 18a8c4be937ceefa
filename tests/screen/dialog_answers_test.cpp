// Answers typed into a dialog stay inside its window: typing stops at the frame, and a refused
// answer is asked again in place, so the picture is whole when the window closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "support/graphics_text.h"
#include "support/pattern.h"
#include "support/started_program.h"
#include "support/typed_keys.h"

namespace {

TEST(BoundedInputLine, TypingStopsAtTheLimit) {
    struct Case {
        const char* script;
        std::size_t limit;
        InputKind kind;
        std::string result;
    };
    const auto text = InputKind::text_item;
    const Case cases[] = {
        {R"("abcdef" Enter)", 3, text, "abc"},
        {R"("abcd" Backspace "x" Enter)", 3, text, "abx"},  // room again after a deletion
        {R"("abc" Enter)", 0, text, ""},
        {R"("12345" Enter)", 2, InputKind::number_item, "12"},
        {R"("a, b, c" Enter)", 4, InputKind::whole_line, "a, b"},
        {R"("x"*300 Enter)", 1000, InputKind::whole_line, std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        HeadlessHost host(parse_key_script(c.script));
        Machine machine;
        PcServices pc{host, machine};
        pc.graphics.set_screen_mode(1);
        pc.text.locate(5, 3);
        EXPECT_EQ(pc.text.input_line("Q", c.kind, c.limit), c.result) << c.script;
        EXPECT_EQ(host.keys_left(), 0u) << c.script;
    }
}

TEST(BoundedInputLine, ARefusedAnswerIsAskedAgainInPlaceWithABeep) {
    HeadlessHost host(parse_key_script(R"("a,b" Enter "c,d" Enter "ok" Enter)"));
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(1);
    pc.text.locate(5, 3);
    EXPECT_EQ(pc.text.input_line("Q", InputKind::text_item, 5), "ok");
    EXPECT_TRUE(shows_text(pc, 5, 3, "Q? ok   "));
    EXPECT_TRUE(shows_text(pc, 6, 1, std::string(40, ' ')));  // no message below
    EXPECT_EQ(host.sound_log(), (std::vector<std::string>{"800 4", "800 4"}));
}

// An answer longer than its field scrolls inside it: the field shows the answer's end with
// the cursor's cell after it, and no cell past the field is written.
TEST(BoundedInputLine, AnAnswerLongerThanItsFieldScrollsWithinIt) {
    struct Case {
        const char* script;
        std::string result;
        std::string field;
    };
    const Case cases[] = {
        {R"("abc" Enter)", "abc", "abc  "},
        {R"("abcdefgh" Enter)", "abcdefgh", "efgh "},
        {R"("abcdefgh" Backspace*5 Enter)", "abc", "abc  "},
        {R"("abcdefghijklmnop" Enter)", "abcdefghij", "ghij "},  // stops at 10
    };
    for (const Case& c : cases) {
        HeadlessHost host(parse_key_script(c.script));
        Machine machine;
        PcServices pc{host, machine};
        pc.graphics.set_screen_mode(1);
        draw_pattern(pc);
        HeadlessHost idle({});
        Machine before_machine;
        PcServices before{idle, before_machine};
        before.graphics.set_screen_mode(1);
        draw_pattern(before);
        pc.text.locate(5, 3);
        EXPECT_EQ(pc.text.input_line("Q", InputKind::whole_line, 10, 5), c.result) << c.script;
        EXPECT_TRUE(shows_text(pc, 5, 3, "Q" + c.field)) << c.script;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool in_field = y >= 32 && y < 40 && x >= 16 && x < 64;
                if (in_field) continue;
                ASSERT_EQ(pc.graphics.read_pixel(x, y), before.graphics.read_pixel(x, y))
                    << c.script << " at " << x << "," << y;
            }
        }
    }
}

// A dialog's key, an over-long answer and whatever it then needs to close; `fitted` is the
// same with the answer cut to what fits, for the dialogs that change the screen anyway.
struct DialogCase {
    const char* name;
    int key;
    std::string keys;
    std::string fitted;
};

DisplayMemory picture_after(int key, const std::string& answer) {
    StartedProgram run;
    draw_pattern(run.pc);
    if (answer.empty()) return run.pc.graphics.adapter().memory;
    std::vector<std::string> keys{extended_key(key)};
    for (const std::string& typed_key : typed(answer)) keys.push_back(typed_key);
    run.press(keys);
    return run.pc.graphics.adapter().memory;
}

TEST(DialogAnswers, AnOverlongAnswerLeavesThePictureWhole) {
    const std::string longest(60, 'X'), fitting(11, 'X');
    const DialogCase cases[] = {
        // the bad name's fault report, then a key
        {"screen load", 99, longest + "\r ", fitting + "\r "},
        {"screen save", 100, longest + "\r ", fitting + "\r "},
        {"drive", 101, longest + "\r", ""},
        {"creation toggle", 103, std::string(60, '1') + "\r", ""},
        {"exit", 105, longest + "\r" + "n\r", ""},
        {"display types", 92, std::string(60, '1') + "\r" + "1\r", ""},
        {"drive, comma", 101,
         "a,b\r"
         "B\r",
         ""},
        {"creation toggle, comma", 103,
         "1,2\r"
         "3\r",
         ""},
    };
    for (const DialogCase& c : cases)
        EXPECT_TRUE(picture_after(c.key, c.keys) == picture_after(c.key, c.fitted)) << c.name;
}

TEST(DialogAnswers, EachFieldTakesWhatFitsInsideItsFrame) {
    struct Case {
        const char* name;
        int key;
        std::string keys;
        std::string& (*field)(Session&);
        const char* stored;
    };
    const std::string longest(60, 'X');
    const Case cases[] = {
        // "File name? " from column 10 leaves columns 21..31 inside the frame
        {"screen load", 99, longest + "\r ",
         [](Session& s) -> std::string& { return s.lists.vector_file_name; }, "A:XXXXXXXXXXX.BSC"},
        // "Enter new drive letter? " from column 7 leaves columns 31..32
        {"drive", 101, longest + "\r",
         [](Session& s) -> std::string& { return s.files.default_drive; }, "XX:"},
    };
    for (const Case& c : cases) {
        StartedProgram run;
        std::vector<std::string> keys{extended_key(c.key)};
        for (const std::string& key : typed(c.keys)) keys.push_back(key);
        run.press(keys);
        EXPECT_EQ(c.field(run.session), c.stored) << c.name;
    }
    // The creation toggle's answer follows the mode printed before it: " 1 ? " from column
    // 12 leaves columns 17..30.
    StartedProgram run;
    std::vector<std::string> keys{extended_key(103)};
    for (const std::string& key : typed(std::string(60, '7') + "\r")) keys.push_back(key);
    run.press(keys);
    EXPECT_FLOAT_EQ(run.session.files.create_mode, 77777777777777.0f);
}

TEST(DialogAnswers, TheDeleteAnswerStaysOnItsRow) {
    StartedProgram run;
    std::vector<std::string> keys{extended_key(96)};
    for (const std::string& key : typed(std::string(100, 'Y'))) keys.push_back(key);
    EXPECT_THROW(run.press(keys), RunEnded);  // waiting for Enter on the text screen
    const auto cell = [&](int row, int column) {
        return run.pc.graphics.adapter()
            .memory[static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2)];
    };
    EXPECT_EQ(cell(23, 80), 'Y');
    EXPECT_EQ(cell(24, 1), ' ');
}

}  // namespace
