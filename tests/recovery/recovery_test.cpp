// The recovery copy of the unsaved drawing, end to end: a run that ends without the exit
// question leaves it in the state folder, the next run offers it after the start notice, and
// a yes brings back the picture and the lists a later save writes.
#include "recovery/recovery.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/graphics_text.h"
#include "support/run_cgadraw.h"
#include "vector/vector.h"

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
    const RunResult first = run_cgadraw(
        std::string("Enter Enter ") + GetParam().keys + " C-F2 \"FIRST\" Enter F10 \"2\"*3 F6 C-F5",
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

// The copy means "unsaved": a run whose lists end as they were saved or loaded, or with
// nothing drawn, leaves none, and the next start asks nothing. Lists changed after a load are
// offered with the file they came from.
TEST(Recovery, WhatWasSavedOrLoadedIsNotOffered) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    const RunResult plain = run_cgadraw("Enter Enter");
    struct Case {
        const char* what;
        const char* keys;  // after the logo wait and the notice
    };
    for (const Case& c :
         {Case{"a save", "F10 \"6\"*4 F6 C-F2 \"ONE\" Enter"},
          Case{"a save of nothing", "C-F2 \"EMPTY\" Enter"}, Case{"a load", "C-F1 \"ONE\" Enter"},
          Case{"a load, drawn on and saved", "C-F1 \"ONE\" Enter F10 C-F2 \"ONE\" Enter"}}) {
        const RunResult run =
            run_cgadraw(std::string("Enter Enter ") + c.keys, with_state(drive, state));
        ASSERT_EQ(run.exit_status, 0) << c.what << run.standard_error;
        EXPECT_EQ(names_in(state), std::vector<std::string>{}) << c.what;
        const RunResult next = run_cgadraw("Enter Enter", with_state(drive, state));
        EXPECT_TRUE(next.bsc == plain.bsc) << c.what << ": the next start asked";
    }
    run_cgadraw("Enter Enter C-F1 \"ONE\" Enter F10", with_state(drive, state));
    const RunResult asked = run_cgadraw("Enter Enter", with_state(drive, state));
    EXPECT_TRUE(shows_text(asked, 1, 10, 7, "Changes to A:ONE.PIC"));
    EXPECT_TRUE(shows_text(asked, 1, 11, 7, "RESTORE IT (Y/N)?"));
}

// What a killed write of the copy left in the state folder goes at the next start, as on a
// drive; a hidden file the program did not name so stays.
TEST(Recovery, LeftoversInTheStateFolderAreSwept) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    write_file_bytes(state / ".unsaved-drawing.cgadraw-Ab3xYz", {'x'});
    write_file_bytes(state / ".notes.part012345", {'x'});
    const RunResult run = run_cgadraw("Enter Enter", with_state(drive, state));
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(names_in(state), std::vector<std::string>{".notes.part012345"});
}

// A state folder where no copy can be written (here a file stands at its name): the run goes
// on and says, once, that its drawing is not kept.
TEST(Recovery, ACopyThatCannotBeWrittenIsTold) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder() / "state";
    write_file_bytes(state, {'x'});
    const RunResult run = run_cgadraw("Enter Enter F10 F10 F10", with_state(drive, state));
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const std::string told = "the recovery copy cannot be written in " + state.string();
    const std::size_t first = run.standard_error.find(told);
    EXPECT_NE(first, std::string::npos) << run.standard_error;
    EXPECT_EQ(run.standard_error.find(told, first + 1), std::string::npos) << "told more than once";
}

// A run kept alive in a child process with a drawing of one plot in its copy; it reports
// what it was told on `told` and waits to be killed.
pid_t run_keeping_a_copy(const fs::path& state, float x, int told) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    std::string message = "-";
    RecoveryCopy copy =
        claim_recovery_copy(state, [&](const std::string& line) { message = line; });
    Session s;
    s.lists.command_list[0] = "    `." + number_field(x) + number_field(100);
    keep_recovery_copy(s, copy);
    message += "\n";
    if (::write(told, message.data(), message.size()) < 0) ::_exit(1);
    for (;;) ::pause();
}

std::string read_line(int from) {
    std::string line;
    char c = 0;
    while (::read(from, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Two runs on one state folder: the second keeps its copy beside the first's and says so; a
// third, started while both run, is offered neither. Both killed, the next starts offer both
// drawings, one after the other.
TEST(Recovery, TwoRunsOnOneStateFolderBothKilledLoseNeitherDrawing) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t first = run_keeping_a_copy(state, 111, pipe_ends[1]);
    EXPECT_EQ(read_line(pipe_ends[0]), "-");
    const pid_t second = run_keeping_a_copy(state, 222, pipe_ends[1]);
    const std::string told = read_line(pipe_ends[0]);
    EXPECT_NE(told.find("this one keeps its own beside it, unsaved-drawing-2"), std::string::npos)
        << told;

    const RunResult third = run_cgadraw("Enter Enter", with_state(drive, state));
    EXPECT_TRUE(third.bsc == run_cgadraw("Enter Enter").bsc) << "a live drawing was offered";
    EXPECT_NE(third.standard_error.find("unsaved-drawing-3"), std::string::npos)
        << third.standard_error;

    for (const pid_t run : {first, second}) {
        ::kill(run, SIGKILL);
        ::waitpid(run, nullptr, 0);
    }
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    EXPECT_EQ(names_in(state),
              (std::vector<std::string>{"unsaved-drawing", "unsaved-drawing-2",
                                        "unsaved-drawing-2.lock", "unsaved-drawing-3.lock"}));
    // Each start offers one drawing; saved, it is offered no more and the other comes next.
    for (const char* saved : {"ONE", "TWO"}) {
        const RunResult run =
            run_cgadraw(std::string("Enter Enter \"y\" Enter C-F2 \"") + saved + "\" Enter",
                        with_state(drive, state));
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    }
    const std::vector<std::uint8_t> one = read_file_bytes(drive / "ONE.PIC"),
                                    two = read_file_bytes(drive / "TWO.PIC");
    EXPECT_NE(std::string(one.begin(), one.end()).find(number_field(111)), std::string::npos);
    EXPECT_NE(std::string(two.begin(), two.end()).find(number_field(222)), std::string::npos);
    EXPECT_EQ(names_in(state),
              (std::vector<std::string>{"unsaved-drawing-2.lock", "unsaved-drawing-3.lock"}));
}

// The link count comes back with the copy: a linked drawing goes on in its last part, so
// Ctrl-F2 saves that part under its own name, without asking, as the run that ended would.
TEST(Recovery, ALinkedDrawingGoesOnInItsLastPart) {
    const fs::path drive = make_temp_folder(), state = make_temp_folder();
    std::string keys = "Enter Enter C-F9 Left*150 Up*80 F10";  // read-out off, from (10, 20)
    // Each list holds 1,584 records of 15 characters; the record after them links.
    for (int line = 0; line < 1584 + 3; ++line) {
        if (line > 0 && line % 290 == 0) keys += " Down*3";
        keys += (line / 290) % 2 == 0 ? " Right F6" : " Left F6";
        if (line == 1584) keys += " \"HOUSE\" Enter";
    }
    const RunResult first = run_cgadraw(keys, with_state(drive, state));
    ASSERT_EQ(first.exit_status, 0) << first.standard_error;
    ASSERT_EQ(names_in(state), std::vector<std::string>{"unsaved-drawing"});
    const RunResult whole = run_cgadraw(keys + " C-F2");
    ASSERT_TRUE(fs::exists(whole.drive_a / "HOUSE.1IC"));

    fs::remove(drive / "HOUSE.1IC");
    const RunResult again = run_cgadraw("Enter Enter \"y\" Enter C-F2", with_state(drive, state));
    ASSERT_EQ(again.exit_status, 0) << again.standard_error;
    const std::vector<std::uint8_t> restored = read_file_bytes(drive / "HOUSE.1IC"),
                                    drawn = read_file_bytes(whole.drive_a / "HOUSE.1IC");
    // The records as drawn; the colour header before them is the session's now, where a part
    // saved straight after its link keeps the blank one the link began it with.
    constexpr std::size_t records_from = 5;  // the quote and the header
    ASSERT_EQ(restored.size(), drawn.size());
    EXPECT_TRUE(
        std::equal(restored.begin() + records_from, restored.end(), drawn.begin() + records_from));
}

}  // namespace
