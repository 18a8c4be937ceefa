// What the window's title tells: each command that writes or reads a file says what it did,
// and the drawing in hand and the current drive follow the commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/window_title.h"
#include "support/started_program.h"

namespace fs = std::filesystem;

namespace {

using namespace keys;

// One string per character, then a carriage return for Enter, so an empty text still gives a
// single Enter.
std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    keys.emplace_back("\r");
    return keys;
}

// The extended key comes first, then the answer one key at a time with its Enter, in a single list
// that one press() call can take.
std::vector<std::string> command(int code, const std::string& answer) {
    std::vector<std::string> keys{extended_key(code)};
    const std::vector<std::string> rest = typed(answer);
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// Second bytes of the PC's extended key codes. Ctrl-F1 is 94 and Shift-F1 is 84, so Ctrl-F6 is 94
// + 5 = 99 and Shift-F6 is 84 + 5 = 89.
constexpr int ctrl_f2 = 95, ctrl_f6 = 99, ctrl_f7 = 100, ctrl_f8 = 101, shift_f6 = 89;

TEST(TitleReports, EachFileCommandSaysWhatItWroteOrRead) {
    StartedProgram run;
    run.press({extended_key(f10), extended_key(right), extended_key(f10)});
    struct Case {
        std::vector<std::string> keys;
        std::string report;
        std::string drawing;  // in hand afterwards
    };
    // The cases share one program and must run in this order: the two loads read back what the two
    // saves wrote. A plot is reported but does not become the drawing in hand, so A:SCREEN.BSC
    // stays there after PLOT.PLT.
    const Case cases[] = {
        {command(ctrl_f2, "ONE"), "saved A:ONE.PIC", "A:ONE.PIC"},
        {command(ctrl_f7, "SCREEN"), "saved A:SCREEN.BSC", "A:SCREEN.BSC"},
        {command(shift_f6, "PLOT"), "wrote A:PLOT.PLT", "A:SCREEN.BSC"},
        {command(ctrl_f1, "ONE"), "loaded A:ONE.PIC", "A:ONE.PIC"},
        {command(ctrl_f6, "SCREEN"), "loaded A:SCREEN.BSC", "A:SCREEN.BSC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        run.press(c.keys);
        // Has to stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(run.host.inner.reports().empty());
        EXPECT_EQ(run.host.inner.reports().back(), c.report);
        EXPECT_EQ(run.host.inner.drawing(), c.drawing);
    }
    // ONE and SCREEN are proved to be on the disk by being loaded again. Nothing reads the plot
    // back, so its file is looked for directly.
    EXPECT_TRUE(fs::exists(run.pc.files.disk().drives().at('A') / "PLOT.PLT"));
}

TEST(TitleReports, AFailedCommandReportsNothing) {
    StartedProgram run;
    // Both loads run in the same program, so the checks below also show that the first failure
    // leaves nothing behind for the second.
    for (const int code : {ctrl_f1, ctrl_f6}) {
        std::vector<std::string> keys = command(code, "MISSING");
        keys.emplace_back("x");  // past the disk error's message
        run.press(keys);
    }
    EXPECT_TRUE(run.host.inner.reports().empty());
    EXPECT_EQ(run.host.inner.drawing(), "");
}

TEST(TitleReports, TheDriveFollowsAChangeOfDrive) {
    StartedProgram run;
    EXPECT_EQ(run.host.inner.drive(), 'A');
    run.press(command(ctrl_f8, "B"));
    EXPECT_EQ(run.host.inner.drive(), 'B');
    run.press(command(ctrl_f8, "XY"));  // no drive letter: the title keeps the last one
    EXPECT_EQ(run.host.inner.drive(), 'B');
}

// An environment with no variables set, so that the expected titles do not depend on the home
// folder of whoever runs the tests.
std::optional<std::string> no_environment(const char*) {
    return std::nullopt;
}

TEST(WindowTitle, NamesTheDrawingAndTheDriveBeforeTheStatus) {
    WindowTitle title(no_environment);
    title.set_drive('A', "/data/drawings");
    EXPECT_EQ(title.text(), "cgadraw - A: /data/drawings");
    title.set_drawing("A:ONE.PIC");
    title.set_status("next key with Alt - saved A:ONE.PIC");
    EXPECT_EQ(title.text(),
              "cgadraw - A:ONE.PIC - A: /data/drawings - next key with Alt - saved A:ONE.PIC");
    // An empty status goes together with its " - " separator, and an empty folder reads "no disk".
    // The drawing keeps its own A: although the drive is now B.
    title.set_status("");
    title.set_drive('B', "");
    EXPECT_EQ(title.text(), "cgadraw - A:ONE.PIC - B: no disk");
}

}  // namespace
