// The README's quick start: its keys (docs/quick_start.keys) draw the picture the README and
// the metainfo show (docs/screenshot.png) and save it, so neither can drift from the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

TEST(QuickStart, TheKeysDrawTheScreenshotAndSaveIt) {
    const fs::path docs = fs::path(CGADRAW_TEST_DIR).parent_path() / "docs";
    std::ifstream in(docs / "quick_start.keys");
    std::stringstream keys;
    keys << in.rdbuf();
    ASSERT_FALSE(keys.str().empty());
    RunOptions options;
    options.png_path = (make_temp_folder() / "screen.png").string();
    const RunResult run = run_cgadraw(keys.str(), options);
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_TRUE(fs::is_regular_file(run.drive_a / "HOUSE.PIC"));
    const PngPixels shown = read_png(options.png_path);
    const PngPixels screenshot = read_png(docs / "screenshot.png");
    ASSERT_EQ(screenshot.width, 640);
    ASSERT_EQ(screenshot.height, 400);
    EXPECT_TRUE(shown.pixels == screenshot.pixels)
        << "docs/screenshot.png is not what docs/quick_start.keys draws: make it again with "
           "cgadraw --headless --keys docs/quick_start.keys --dump-png docs/screenshot.png";
}

}  // namespace
