// The player: record letters, element boundaries, clipping, fills, blocks and Finish.
#include "player/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands/commands.h"
#include "deform/deform.h"
#include "support/run_cgadraw.h"
#include "vector/deformation_line.h"
#include "vector_fixture.h"

namespace {

struct Player : CommandFixture {
    using CommandFixture::CommandFixture;
    void play(const std::string& element0, ReplayKind kind = ReplayKind::execute) {
        s().lists.command_list[0] = element0;
        play_the_list(program, kind);
    }
    int at(int x, int y) const { return pc.graphics.read_pixel(x, y); }
};

TEST(Player, ANewSessionsListResetsTheDrawingStateAndGoesOnInElementZero) {
    Player p;
    p.s().display.colour = 1;
    p.s().block.put_action = 0;
    p.s().cursor.x = 20;
    p.pc.graphics.plot(50, 50, 2);
    p.play("    `");
    EXPECT_EQ(p.at(50, 50), 0);  // cleared
    EXPECT_EQ(p.s().display.colour, 3);
    EXPECT_EQ(p.s().block.put_action, 2);
    EXPECT_EQ(p.s().block.action_menu_pos, 2);
    EXPECT_EQ(p.s().cursor.x, 160);
    EXPECT_EQ(p.s().cursor.y, 100);
    EXPECT_EQ(p.s().lists.command_index, 0);
    EXPECT_EQ(p.s().lists.record_letter, "`");
    EXPECT_EQ(p.s().lists.text_count, 0);
}

TEST(Player, ColourLettersFollowTheDisplayMode) {
    struct Case {
        const char* letter;
        int mode, colour;
    };
    const Case cases[] = {{"[", 1, 0}, {"]", 1, 1}, {"'", 1, 2}, {"`", 1, 3},
                          {"'", 2, 1}, {"`", 2, 1}, {"[", 2, 0}};
    for (const Case& c : cases) {
        Player p;
        p.s().display.mode = c.mode;
        p.s().display.x_max = c.mode == 2 ? 639 : 319;
        p.pc.graphics.set_screen_mode(c.mode);
        p.play(std::string("    ") + c.letter);
        EXPECT_EQ(p.s().display.colour, c.colour) << c.letter << " in mode " << c.mode;
    }
}

TEST(Player, PlotAndLinesMoveTheReferencePointAsRecorded) {
    Player p;
    p.play("    `" + rec(".", {10, 10}) + rec("l", {30, 10}) + rec("L", {10, 30}) +
           rec("L", {30, 30}));
    EXPECT_EQ(p.at(10, 10), 3);
    EXPECT_EQ(p.at(20, 10), 3);  // "l" from the plot
    EXPECT_EQ(p.at(10, 20), 3);  // "L" also from the plot: "l" kept the reference
    EXPECT_EQ(p.at(20, 30), 3);  // the second "L" from the end of the first
    EXPECT_EQ(p.s().cursor.ref_x, 30);
    EXPECT_EQ(p.s().cursor.ref_y, 30);
    EXPECT_EQ(p.s().lists.record_letter, "L");
}

TEST(Player, ALineLeavingTheScreenIsClippedInItsOwnDirection) {
    Player p;
    p.play("    `" + rec(".", {10, 10}) + rec("l", {400, 100}));
    // Cut at x = 319 near y = 81, not clamped towards (319, 100).
    EXPECT_EQ(p.at(300, 77), 3);
    EXPECT_EQ(p.at(300, 94), 0);
    EXPECT_EQ(p.at(317, 81), 3);
    EXPECT_EQ(p.s().cursor.x, 160);  // Finish homes the cursor
}

TEST(Player, ABlankAtARecordPositionEndsTheElementAndUnknownCharactersAreSkipped) {
    Player p;
    p.s().lists.command_list[1] = "Z9#" + rec(".", {40, 40});
    p.play("    `" + rec(".", {20, 20}) + " " + rec(".", {30, 30}));
    EXPECT_EQ(p.at(20, 20), 3);
    EXPECT_EQ(p.at(30, 30), 0);  // after the blank: never met
    EXPECT_EQ(p.at(40, 40), 3);  // element 1, after three skipped characters
    EXPECT_EQ(p.s().lists.command_index, 1);
    EXPECT_EQ(p.s().lists.record_letter, ".");
}

TEST(Player, ListsWithoutRecordsGoOnInElementZero) {
    for (const char* element0 : {"", "  ", "    "}) {
        Player p;
        p.play(element0);
        EXPECT_EQ(p.s().lists.command_index, 0) << '"' << element0 << '"';
    }
}

TEST(Player, TheHeaderSetsTheColoursOnlyWhenAFileIsLoaded) {
    Player p;
    p.s().display.background = 8;
    p.s().display.palette = 0;
    p.play(" 1 1`");
    EXPECT_EQ(p.s().display.background, 8);
    p.play(" 1 1`", ReplayKind::load);
    EXPECT_EQ(p.s().display.background, 1);
    EXPECT_EQ(p.s().display.palette, 1);
}

TEST(Player, BoxesDeletesAndCirclesDrawAtTheirCorners) {
    Player p;
    p.play("    `" + rec("B", {10, 10, 20, 20}) + rec("D", {12, 12, 14, 14}) +
           rec("C", {100, 100, 10, 5}));
    EXPECT_EQ(p.at(10, 15), 3);
    EXPECT_EQ(p.at(15, 15), 0);
    EXPECT_EQ(p.at(110, 100), 3);  // x radius 10
    EXPECT_EQ(p.at(100, 95), 3);   // y radius 5
    EXPECT_EQ(p.at(100, 90), 0);
}

TEST(Player, ACircleWithAZeroRadiusIsDrawnWithRadiiOfTheCircleScales) {
    Player p;
    p.s().deform.bypass = 0;
    p.s().deform.scale_x = 3;
    p.s().deform.scale_y = 2;
    p.s().deform.replay_cos = 1;  // no rotation
    p.s().deform.centre_x = 100;
    p.play("    `" + rec("C", {100, 100, 7, 0}));
    CommandFixture reference;
    reference.pc.graphics.draw_circle(100, 100, 3, 3, 2.0 / 3.0);
    for (int y = 95; y <= 105; ++y) {
        for (int x = 95; x <= 105; ++x)
            EXPECT_EQ(p.at(x, y), reference.pc.graphics.read_pixel(x, y));
    }
    EXPECT_EQ(p.s().deform.circle_scale_x, 3);
}

TEST(Player, GetOffTheScreenTakesNothingAndPutUsesTheBlockTakenBefore) {
    Player p;
    p.play("    `" + rec(".", {5, 5}) + rec("G", {4, 4, 6, 6}) + rec("D", {0, 0, 20, 20}) +
           rec("G", {-1, 4, 6, 6}) + rec("A", {}) + "0" + rec("T", {50, 50}));
    EXPECT_EQ(p.at(51, 51), 3);  // the block with the plot in its middle
    EXPECT_EQ(p.at(50, 50), 0);
    EXPECT_EQ(p.s().block.put_action, 0);
}

TEST(Player, APutThatDoesNotFitIsSkippedAndTheListGoesOn) {
    Player p;
    p.play("    `" + rec("G", {0, 0, 100, 100}) + rec("T", {300, 190}) + rec(".", {7, 150}));
    EXPECT_EQ(p.at(7, 150), 3);
}

TEST(Player, PaintFillsInsideItsBorderAndTheBorderIsErasedAtTheEnd) {
    Player p;
    p.play("    `" + rec("B", {50, 50, 60, 60}) + rec("P", {55, 55}) + "13" + rec("P", {-5, 55}) +
           "23");
    EXPECT_EQ(p.at(55, 55), 1);
    EXPECT_EQ(p.at(45, 45), 0);  // the off-screen fill painted nothing
    EXPECT_EQ(p.at(2, 100), 0);  // the fill border is gone
    EXPECT_EQ(p.at(100, 196), 0);
    EXPECT_EQ(p.s().lists.record_letter, "P");
}

TEST(Player, TextRecordsAreCountedOnePerX) {
    Player p;
    p.play("    `XX" + rec(".", {1, 150}) + "X");
    EXPECT_EQ(p.s().lists.text_count, 3);
    EXPECT_EQ(p.s().lists.record_letter, "X");
}

// A text after a line to a point off the screen: the text replay's cursor image would stand
// off the screen; the text is skipped and the list goes on.
TEST(Player, ATextThatCannotBeDrawnIsSkipped) {
    Player p;
    p.pc.files.disk().set_home({CGADRAW_DATA_DIR});
    std::string text(100, ' ');
    text.replace(0, 29, "1 10     50     1      1     ");
    text.replace(29, 2, "HI");
    text.replace(69, 2, " 2");
    p.s().lists.text_list[1] = text;
    p.play("    `" + rec("l", {400, 100}) + "X" + rec(".", {7, 150}));
    EXPECT_EQ(p.at(7, 150), 3);
    EXPECT_EQ(p.s().lists.text_count, 1);
}

TEST(Player, NumberFieldsThatAreNotNumbersReadAsZeroOrTheirLeadingNumber) {
    Player p;
    p.play("    `.  12abc   50zz" + rec(".", {}));
    EXPECT_EQ(p.at(12, 50), 3);
    EXPECT_EQ(p.s().cursor.ref_x, 0);  // the last plot's fields are missing: 0, 0
    EXPECT_EQ(p.s().cursor.ref_y, 0);
}

TEST(Player, RecordsCutShortAtTheEndOfAnElementReadMissingFieldsAsZero) {
    Player p;
    p.play("    `C    100");
    EXPECT_EQ(p.s().lists.command_index, 0);
    EXPECT_EQ(p.s().lists.record_letter, "C");
}

TEST(Player, ReplaysStopBeforeTheLinkElement) {
    Player p;
    for (int i = 1; i < 100; ++i) p.s().lists.command_list[i] = "]";
    p.s().lists.command_list[100] = "[";  // a name, never a record
    p.play("    `");
    EXPECT_EQ(p.s().display.colour, 1);
    EXPECT_EQ(p.s().lists.command_index, 99);
}

// A pixel of 320x200 display memory.
int pixel_of(const DisplayMemory& memory, int x, int y) {
    return (memory[static_cast<std::size_t>(scan_line_offset(y) + x / 4)] >> (6 - 2 * (x % 4))) & 3;
}

// What a command drew live and what the replay of its record draws agree inside the fill
// border's frame (the live fill leaves its frame, the replay erases it).
TEST(Player, AReplayDrawsWhatWasDrawnLive) {
    struct Case {
        const char* name;
        const char* keys;
        void (*prepare)(Program&);  // the deformation in force while drawing
        void (*draw)(Program&);
    };
    auto box_and_fill = [](Program& p) {
        box_command(p);
        paint_command(p);
    };
    auto no_deformation = [](Program&) {};
    auto scale_of_zero = [](Program& p) {
        Session& s = p.session;
        s.deform.bypass = 0;
        s.deform.scale_x = s.deform.scale_y = 0;
        s.deform.circle_scale_x = s.deform.circle_scale_y = 0;
        prepare_rotation(s);
    };
    // A file whose deformation is bypassed but keeps a scaling of 2 in its settings.
    auto loaded_bypass_with_scale = [](Program& p) {
        Session saved;
        saved.deform.scale_x = saved.deform.scale_y = 2;
        apply_deformation_line(p.session, deformation_line(saved));
    };
    const Case cases[] = {
        {"fill bounded by border colour 4", "Enter F3 F5", no_deformation, box_and_fill},
        {"fill colour 4, border colour 9", "Enter F5 F10", no_deformation, box_and_fill},
        {"circle under a scale of 0", "Enter", scale_of_zero, circle_command},
        {"circle right after the dialog set a scaling",
         "\"0\" Enter \"-\"*2 Enter \"1.5\" Enter \"+\" Enter \"1.5\" Enter Esc Enter",
         deform_dialog, circle_command},
        {"circle after loading a bypassed scaling", "Enter", loaded_bypass_with_scale,
         circle_command},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player p(c.keys);
        p.s().cursor.coordinate_display = false;
        c.prepare(p.program);
        p.frame(140, 80, 180, 120);
        p.show();
        c.draw(p.program);
        const DisplayMemory live = p.pc.graphics.adapter().memory;
        play_the_list(p.program, ReplayKind::execute);
        std::size_t differing = 0;
        for (int y = 2; y <= 195; ++y) {
            for (int x = 3; x <= 317; ++x)
                differing += p.pc.graphics.read_pixel(x, y) != pixel_of(live, x, y);
        }
        EXPECT_EQ(differing, 0u);
    }
}

struct AnswerCase {
    const char* keys;
    bool replays;
};

TEST(ExecuteList, InScreenCreateAsksFirst) {
    const AnswerCase cases[] = {{"\"y\" Enter", true},
                                {"\"Y\" Enter", true},
                                {"Enter", true},
                                {"\"N\" Enter", false},
                                {"\"n\" Enter", false}};
    for (const AnswerCase& c : cases) {
        Player p(c.keys);
        p.s().files.create_mode = 2;
        p.s().lists.command_list[0] = "    `" + rec(".", {5, 150});
        p.pc.graphics.plot(100, 150, 3);
        execute_list(p.program);
        EXPECT_EQ(p.at(100, 150), c.replays ? 0 : 3) << c.keys;
        EXPECT_EQ(p.at(5, 150), c.replays ? 3 : 0) << c.keys;
    }
}

TEST(ExecuteList, InFileCreateReplaysWithoutAsking) {
    Player p;  // no keys: a question would end the run
    p.s().lists.command_list[0] = "    `" + rec(".", {5, 150});
    execute_list(p.program);
    EXPECT_EQ(p.at(5, 150), 3);
}

// A house drawn with F6, then replayed under rotation 30, scale 1.5 and translation (20, 10)
// about the centre (160, 100): it turns counter-clockwise and grows.
TEST(PlayerEndToEnd, AReplayUnderTheDeformationTurnsScalesAndMovesThePicture) {
    const RunResult run = run_cgadraw(R"(
        Enter Enter
        "4"*3 "2"*3 F10 "6"*6 F6 "8"*4 F6 "4"*3 "8"*3 F6 "4"*3 "2"*3 F6 "2"*4 F6
        C-F4 "0" Enter Enter "20" Enter "+" Enter "10" Enter "+"*7 Enter "30" Enter
             "+"*3 Enter "1.5" Enter "+" Enter "1.5" Enter Esc
        C-F5)");
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.pixel(160, 60), 0);   // the roof's top, before
    EXPECT_EQ(run.pixel(152, 47), 3);   // and after
    EXPECT_EQ(run.pixel(130, 130), 0);  // the bottom-left corner, before
    EXPECT_EQ(run.pixel(166, 160), 3);  // and after
}

}  // namespace
