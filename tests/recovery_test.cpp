// The recovery copy of the unsaved drawing, end to end: a run that ends without the exit
// question leaves it in the state folder, the next run offers it after the start notice, and
// a yes brings back the picture and the lists a later save writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/graphics_text.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

RunOptions with_state(const fs::path& drive, const fs::path& state) {
    RunOptions options;
    options.drive_a = drive;
    options.extra_args = {"--state", state.string()};
    return options;
}

struct Drawing {
    const char* what;
    const char* keys;  // after the logo wait and the notice
};

class Recovery : public testing::TestWithParam<Drawing> {};

TEST_P(Recovery, AYesBringsBackThePictureAndTheListsOfTheRunThatEnded) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    // The first run saves, then draws on and replays: it ends without the exit question.
    const RunResult first = run_cgadraw(std::string("Enter Enter ") + GetParam().keys +
                                            " C-F2 \"FIRST\" Enter F10 \"2\"*3 F6 C-F5",
                                        with_state(drive, state));
    ASSERT_EQ(first.exit_status, 0) << first.standard_error;
    EXPECT_EQ(names_in(state), std::vector<std::string>{"unsaved-drawing"});

    const RunResult asked = run_cgadraw("Enter Enter", with_state(drive, state));
    EXPECT_TRUE(shows_text(asked, 1, 11, 7, "RESTORE IT (Y/N)?"));

    const RunResult again =
        run_cgadraw("Enter Enter \"y\" Enter C-F2 \"SECOND\" Enter", with_state(drive, state));
    ASSERT_EQ(again.exit_status, 0) << again.standard_error;
    EXPECT_TRUE(again.bsc == first.bsc) << "the picture differs from the first run's";
    // The first run's save before its last records, and then the whole list.
    const RunResult saved_first = run_cgadraw(std::string("Enter Enter ") + GetParam().keys +
                                              " F10 \"2\"*3 F6 C-F2 \"WHOLE\" Enter");
    EXPECT_EQ(read_file_bytes(drive / "SECOND.PIC"),
              read_file_bytes(saved_first.drive_a / "WHOLE.PIC"));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Recovery,
    testing::Values(Drawing{"Plain", "F10 \"6\"*4 F6 F2 F7 Right*2 Enter S-F1 \"3\" Enter"},
                    Drawing{"WideDeformed",
                            "S-F9 \"2\" Enter F10 \"6\"*9 F6 C-F4 \"0\" Enter Enter \"20\" Enter "
                            "\"+\"*8 Enter \"30\" Enter \"+\"*3 Enter \"1.5\" Enter \"+\" Enter "
                            "\"1.5\" Enter Esc F10 \"4\"*3 F6 S-F5 Enter"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Recovery, ANoDiscardsTheCopyAndStartsAfresh) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    run_cgadraw("Enter Enter F10 \"6\"*4 F6", with_state(drive, state));
    ASSERT_EQ(names_in(state), std::vector<std::string>{"unsaved-drawing"});
    const RunResult declined = run_cgadraw("Enter Enter \"n\" Enter", with_state(drive, state));
    EXPECT_TRUE(declined.bsc == run_cgadraw("Enter Enter").bsc);
    EXPECT_EQ(names_in(state), std::vector<std::string>{});
}

// The copy goes with an exit through the exit question; a run with nothing drawn leaves none;
// a headless run without --state keeps no copy anywhere.
TEST(Recovery, OnlyADrawingLeftUnfinishedLeavesACopy) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    run_cgadraw("Enter Enter F10 A-F2 \"Y\" Enter", with_state(drive, state));
    EXPECT_EQ(names_in(state), std::vector<std::string>{});
    run_cgadraw("Enter Enter F10 F10 A-F8 A-F8", with_state(drive, state));
    EXPECT_EQ(names_in(state), std::vector<std::string>{});

    const fs::path xdg = make_temp_folder();
    ::setenv("XDG_STATE_HOME", xdg.c_str(), 1);
    const RunResult plain = run_cgadraw("Enter Enter F10 \"6\"*4 F6");
    ::unsetenv("XDG_STATE_HOME");
    ASSERT_EQ(plain.exit_status, 0);
    EXPECT_EQ(names_in(xdg), std::vector<std::string>{});
}

}  // namespace
