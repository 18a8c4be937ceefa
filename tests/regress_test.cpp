// Inputs that once broke the program, kept from fuzzing and the soak: each must now be taken
// without the program ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> kept_inputs(const char* kind) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(CGADRAW_TEST_DIR) / "regress" / kind))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Loaded, replayed again and shortened by an undo, as a user would after opening it.
TEST(Regress, VectorFilesLoadReplayAndUndo) {
    const std::vector<fs::path> files = kept_inputs("vector_file");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const fs::path drive = make_temp_folder();
        fs::copy_file(file, drive / "KEPT.PIC");
        RunOptions options;
        options.drive_a = drive;
        const RunResult run = run_cgadraw(
            "Enter Enter C-F1 \"KEPT\" Enter Enter Enter C-F5 Enter Enter A-F8 Enter Enter", options);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.standard_error, "");
    }
}

// Found by the soak: a report window keeps the screen in the shared save buffer, and Alt-F4
// then brought that screen back (the old text and a cursor image in it) instead of the picture
// without the text.
TEST(Regress, ReplacingATextAfterAReportRemovesTheOldText) {
    const std::string placed = "Enter Enter F10 A-F3 \"1\" Enter \"HI\" Enter Right*5 Up*3 Enter ";
    const RunResult direct = run_cgadraw(placed + "A-F4 Enter");
    const RunResult after_report = run_cgadraw(placed + "C-F1 \"NONE\" Enter Enter A-F4 Enter");
    ASSERT_EQ(direct.exit_status, 0);
    ASSERT_EQ(after_report.exit_status, 0);
    EXPECT_EQ(after_report.bsc, direct.bsc);
}

// Found by the soak: undo in screen-create mode put back the shared save buffer, which the
// credits page had filled since the fill, and so pasted the credits over the picture.
TEST(Regress, UndoingAFillInScreenCreateAfterTheCreditsPutsBackThePicture) {
    const std::string filled = "Enter Enter C-F10 \"2\" Enter F7 Enter F8 F2 F4 ";
    const RunResult direct = run_cgadraw(filled + "A-F8");
    const RunResult after_credits = run_cgadraw(filled + "A-F7 Enter A-F8");
    ASSERT_EQ(direct.exit_status, 0);
    ASSERT_EQ(after_credits.exit_status, 0);
    EXPECT_EQ(direct.pixel(160, 100), 0);  // the fill is undone
    EXPECT_EQ(after_credits.bsc, direct.bsc);
}
