// The character sheets kept among the test pictures show the fonts as they are shipped: each
// sheet drawn again from data/ has the same pixels as the one kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace {

TEST(FontSheets, KeptSheetsShowTheShippedFonts) {
    const std::filesystem::path drawn = make_temp_folder();
    const std::string command =
        std::string("'") + FONTSHEET_EXE + "' '" + drawn.string() + "' '" + CGADRAW_DATA_DIR + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::filesystem::path kept =
        std::filesystem::path(CGADRAW_TEST_DIR) / "pictures" / "fonts";
    for (const char* font : {"1", "2", "3", "4", "5"}) {
        for (const char* height : {"8", "24", "100"}) {
            const std::string name = std::string("FONT_") + font + "_" + height + "px.png";
            const PngPixels now = read_png(drawn / name);
            const PngPixels then = read_png(kept / name);
            ASSERT_FALSE(now.pixels.empty()) << name;
            EXPECT_TRUE(now.width == then.width && now.height == then.height &&
                        now.pixels == then.pixels)
                << name << " differs: after a font change, run fontsheet tests/pictures/fonts data "
                << "and look at the sheets";
        }
    }
}

}  // namespace
