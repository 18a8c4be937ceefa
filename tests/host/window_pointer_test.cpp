// Clicks and a drag in the real window on a virtual X server: the cursor goes to the pixels
// clicked, and the screen image saved then is the one the same moves by arrow keys save.
// Skipped where Xvfb, xdotool or setxkbmap is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_cgadraw.h"

namespace {

namespace fs = std::filesystem;

// The window is 640x480 (--scale 1), the picture fills it: the middle of pixel (x, y) of
// 320x200 is at (2x + 1, 2.4y + 1.2).
std::string at(int x, int y) {
    return "getwindowfocus\tmousemove\t--sync\t--window\t%1\t" + std::to_string(2 * x + 1) + "\t" +
           std::to_string(static_cast<int>(2.4 * y + 1.2));
}

TEST(WindowPointer, ClicksAndADragMoveTheCursorAsTheArrowsWould) {
    const std::vector<std::string> commands = {
        "sleep\t1", "key\t--delay\t200\tReturn\tReturn", "sleep\t1",
        // A click, a point; a click, a line; a drag that ends at (60, 170), a line.
        at(100, 60), "click\t1", "sleep\t0.3", "key\tF10", at(250, 150), "click\t1", "sleep\t0.3",
        "key\tF5", at(200, 30), "mousedown\t1", at(150, 100), at(60, 170), "mouseup\t1",
        "sleep\t0.3", "key\tF5",
        // A click on the colour bar moves nothing past the bound.
        at(60, 199), "click\t1", "sleep\t0.3", "key\tctrl+F7", "sleep\t0.5",
        "type\t--delay\t100\tCLICKS", "key\tReturn", "sleep\t1", "key\talt+F2", "sleep\t0.5",
        "type\ty", "key\tReturn"};
    const std::string keys =
        "Enter Enter Left*60 Up*40 F10 Right*150 Down*90 F5 Left*190 Down*20 F5 Down*25 "
        "C-F7 \"CLICKS\" Enter";
    const fs::path work = make_temp_folder();
    const fs::path drive = work / "a", home = work / "home", list = work / "commands";
    fs::create_directories(drive);
    fs::create_directories(home);
    {
        std::ofstream out(list);
        for (const std::string& line : commands) out << line << '\n';
    }
    const fs::path script = fs::path(CGADRAW_TEST_DIR) / "support" / "type_in_window.sh";
    const CommandResult result = run_command(
        {"bash", script.string(), CGADRAW_EXE, home.string(), drive.string(), "us", list.string()});
    if (result.exit_status == 77) GTEST_SKIP() << "needs Xvfb, xdotool and setxkbmap";
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    const std::vector<std::uint8_t> clicked = read_file_bytes(drive / "CLICKS.BSC");
    ASSERT_FALSE(clicked.empty()) << "no CLICKS.BSC on A:";
    const RunResult by_keys = run_cgadraw(keys);
    ASSERT_EQ(by_keys.exit_status, 0) << by_keys.standard_error;
    EXPECT_EQ(clicked, read_file_bytes(by_keys.drive_a / "CLICKS.BSC"));
}

}  // namespace
