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
