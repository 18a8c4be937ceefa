// Closing the window: whatever waits for a key ends as Esc or an empty answer ends it, the exit
// question follows, and a close request at the exit question answers it with yes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_fixture.h"
#include "host/key_script.h"
#include "records/records.h"
#include "support/run_cgadraw.h"
#include "vector/vector.h"

namespace {

// What a run left behind, to compare a run that closes with one that answers by hand.
struct Outcome {
    RunResult run;
    std::vector<std::uint8_t> saved;  // A:\T.PIC, empty when never written
};

Outcome run_script(const std::string& script) {
    Outcome out;
    out.run = run_cgadraw(script);
    out.saved = read_file_bytes(out.run.drive_a / "T.PIC");
    return out;
}

// After the wait, a point is plotted and the list saved as T.PIC: what was recorded shows.
constexpr const char* then_draw_and_save = R"( F10 C-F2 "T" Enter)";

TEST(CloseRequest, EndsEveryKindOfWaitAsItsCancelWouldAndAsksTheExitQuestion) {
    struct Case {
        const char* wait;
        std::string before;  // the keys that reach the wait
        std::string cancel;  // what the user would type there to leave it without a change
    };
    const Case cases[] = {
        {"main loop", "Enter Enter", ""},
        {"logo", "", "Esc Esc"},
        {"file prompt", R"(Enter Enter C-F2 "AB")", "Backspace Backspace Enter"},
        {"variable cursor", "Enter Enter F7 Right Right", "Esc"},
        {"action menu, bar moved", "Enter Enter S-F8 Space Space", "Space*3 Enter"},
        {"help page", R"(Enter Enter A-H "1")", "Esc Esc"},
        {"help menu", "Enter Enter A-H", "Esc"},
        {"file list", "Enter Enter S-F10", "Esc"},
        {"lettering's text field", R"(Enter Enter A-F3 "1" Enter "AB")",
         "Backspace Backspace Enter"},
        {"display type", "Enter Enter S-F9", R"("1" Enter)"},
        // Translation X is set to 30, then edited again: the close keeps 30, where an empty
        // answer would make it 0.
        {"deform setting", R"(Enter Enter C-F4 "0" Enter Enter "30" Enter Enter "12")",
         R"(Backspace Backspace "30" Enter Esc)"},
        {"screen create replay question", R"(Enter Enter C-F10 "2" Enter C-F5)", R"("N" Enter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        const std::string answer_no = R"( "N" Enter)";
        const Outcome closed = run_script(c.before + " Close" + answer_no + then_draw_and_save);
        const Outcome by_hand =
            run_script(c.before + " " + c.cancel + " A-F2" + answer_no + then_draw_and_save);
        EXPECT_EQ(closed.run.exit_status, 0) << closed.run.standard_error;
        ASSERT_FALSE(by_hand.saved.empty());
        EXPECT_EQ(closed.saved, by_hand.saved);  // nothing recorded by the close
        EXPECT_EQ(closed.run.bsc, by_hand.run.bsc);
        EXPECT_EQ(closed.run.sound_log, by_hand.run.sound_log);
    }
}

TEST(CloseRequest, AtTheExitQuestionAnswersYes) {
    // A second close while the question waits, or a close once it is asked by its key.
    for (const std::string before :
         {"Enter Enter Close", "Enter Enter A-F2", "Enter Enter A-F2 \"x\""}) {
        SCOPED_TRACE(before);
        const Outcome closed = run_script(before + " Close" + then_draw_and_save);
        const Outcome yes =
            run_script(R"(Enter Enter A-F2 "Y" Enter)" + std::string(then_draw_and_save));
        EXPECT_EQ(closed.run.exit_status, 0);
        EXPECT_TRUE(closed.saved.empty()) << "the program went on after the close";
        EXPECT_EQ(closed.run.bsc, yes.run.bsc);
    }
}

TEST(CloseRequest, AtTheLinkPromptLeavesTheFullListWholeAndUnsaved) {
    CommandFixture f("Close");
    Session& s = f.s();
    for (std::size_t i = 0; i < 99; ++i) s.lists.command_list[i] = std::string(250, ']');
    const auto list = s.lists.command_list;
    s.lists.command_index = 98;
    record_command(f.program, ".", record_length('.'));
    EXPECT_TRUE(s.lists.record_refused);
    EXPECT_EQ(s.lists.command_list, list);
    EXPECT_EQ(s.lists.link_count, 0);
    EXPECT_TRUE(f.pc.text.close_requested());  // still to be answered by the main loop
}

TEST(CloseRequest, IsAKeyScriptToken) {
    EXPECT_EQ(parse_key_script("Close close*2"),
              (std::vector<std::string>{close_request_key, close_request_key, close_request_key}));
}

}  // namespace
