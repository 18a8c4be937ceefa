// Alt-F8 and Alt-F10 through the real program: the refusal box, walking back record by record,
// and recording from element 0 again after a clear.
#include <gtest/gtest.h>

#include <string>

#include "support/graphics_text.h"
#include "support/run_cgadraw.h"

namespace {

const std::string started = "Enter Enter ";

TEST(UndoKeyScripts, NothingToUndoShowsTheRefusalBox) {
    for (const char* keys : {"A-F8",                     // a new session
                             "F10 \"6\" F6 A-F10 A-F8",  // after clearing a drawing
                             "F10 A-F8*3"}) {  // the point, the start colour, then nothing
        const RunResult r = run_cgadraw(started + keys);  // ends in the box's key wait
        ASSERT_EQ(r.exit_status, 0) << keys << r.standard_error;
        EXPECT_TRUE(shows_text(r, 1, 13, 15, "can't undo")) << keys;
        EXPECT_EQ(r.pixel(107, 92), 3) << keys;  // the window's frame
    }
    // A key closes the box and leaves the screen as it was.
    const RunResult start = run_cgadraw(started);
    const RunResult closed = run_cgadraw(started + "A-F8 x");
    EXPECT_EQ(closed.bsc, start.bsc);
}

TEST(UndoKeyScripts, EachUndoTakesOneRecordAndRedrawsTheRest) {
    const std::string drawing = "F10 \"6\"*3 F6 F2 \"2\"*3 F6 ";  // a point, two lines, a colour
    struct Case {
        int undos;
        std::string same_as;  // keys whose replay gives the same screen
    };
    const Case cases[] = {
        {1, "F10 \"6\"*3 F6 F2 C-F5"},  // the second line goes
        {2, "F10 \"6\"*3 F6 C-F5"},     // then the colour
        {3, "F10 C-F5"},                // then the first line
        {4, "C-F5"},                    // then the point
    };
    for (const Case& c : cases) {
        std::string undos;
        for (int i = 0; i < c.undos; ++i) undos += "A-F8 ";
        const RunResult undone = run_cgadraw(started + drawing + undos);
        const RunResult replayed = run_cgadraw(started + c.same_as);
        ASSERT_EQ(undone.exit_status, 0) << undone.standard_error;
        EXPECT_EQ(undone.bsc, replayed.bsc) << c.undos << " undos";
    }
}

TEST(UndoKeyScripts, AfterAClearRecordingStartsAgainInElementZero) {
    const RunResult r = run_cgadraw(started + "F10 \"6\" F6 A-F10 \"2\" F10 C-F2 \"NEW\" Enter");
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    const auto bytes = read_file_bytes(r.drive_a / "NEW.PIC");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "\" 8 0`.    170    110\"");
    // The picture of the old drawing is gone, the new point stands.
    EXPECT_EQ(r.pixel(165, 100), 0);
    EXPECT_EQ(r.pixel(170, 110), 3);
}

}  // namespace
