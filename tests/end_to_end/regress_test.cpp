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
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(CGADRAW_TEST_DIR) / "regress" / kind))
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
            "Enter Enter C-F1 \"KEPT\" Enter Enter Enter C-F5 Enter Enter A-F8 Enter Enter",
            options);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.standard_error, "");
    }
}

// Found by the soak: the shared save buffer, filled by a window or a page in between, came
// back in place of a picture kept for later. Each detour must end on the same screen as the
// direct way.
struct SameScreen {
    const char* what;
    const char* start;
    const char* detour;  // uses the save buffer
    const char* end;
};

TEST(Regress, DetoursThroughTheSaveBufferEndOnTheSameScreen) {
    const SameScreen cases[] = {
        // a report window, then Alt-F4 re-places the text
        {"text", "Enter Enter F10 A-F3 \"1\" Enter \"HI\" Enter Right*5 Up*3 Enter ",
         "C-F1 \"NONE\" Enter Enter ", "A-F4 Enter"},
        // the credits page, then undo of a fill in screen-create mode
        {"fill", "Enter Enter C-F10 \"2\" Enter F7 Enter F8 F2 F4 ", "A-F7 Enter ", "A-F8"},
    };
    for (const SameScreen& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult direct = run_cgadraw(std::string(c.start) + c.end);
        const RunResult detour = run_cgadraw(std::string(c.start) + c.detour + c.end);
        ASSERT_EQ(direct.exit_status, 0);
        ASSERT_EQ(detour.exit_status, 0);
        EXPECT_EQ(detour.bsc, direct.bsc);
    }
}
