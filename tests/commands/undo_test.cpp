// Undo and clear session: one record at a time, the refusal, screen create, what clearing keeps.
#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "player/player.h"
#include "records/records.h"
#include "screen/screen.h"
#include "support/run_cgadraw.h"
#include "vector/vector.h"
#include "vector_fixture.h"

namespace {

// Puts the record lists into a chosen state, runs undo_last or clear_session on them, and then
// compares the lists, the display memory and the keys still queued. Tests that need a matching
// record_letter, command_index and text_count go through replayed, which lets the replay set them.
// The constructor's string is the key queue: keys left over show that no box waited for one, while
// an empty queue ends a command at its wait with the box still on the screen. The end-to-end test
// at the bottom works differently and compares the pictures of three whole program runs.
struct Undo : CommandFixture {
    using CommandFixture::CommandFixture;
    // A list as replayed: record_letter names its last record.
    void replayed(const std::string& element0) {
        s().lists.command_list[0] = element0;
        // The list is played at once, so text_list and any further list elements must be filled
        // before replayed is called.
        play_the_list(program, ReplayKind::execute);
    }
    // Reads the box from the screen, so it can be true only while the command still waits; once a
    // key answers the box, it is taken off again.
    bool refused() const { return shows_text(pc, 13, 15, "can't undo"); }
};

TEST(UndoLast, WalksBackOneRecordOfEveryKind) {
    const std::string plot = rec(".", {10, 150});
    const std::string records[] = {
        "[",
        "]",
        "'",
        "`",
        rec("l", {20, 150}),
        rec("L", {20, 150}),
        rec("C", {50, 50, 5, 5}),
        rec("P", {50, 50}) + "13",
        rec("G", {1, 1, 5, 5}),
        rec("D", {1, 1, 5, 5}),
        rec("B", {1, 1, 5, 5}),
        rec("T", {60, 60}),
        "A0",
    };
    for (const std::string& record : records) {
        // Two keys stand ready for two refusal boxes. Each box would use one up, so two keys left
        // at the end show that both undos went through.
        Undo u("x x");
        u.replayed("    `" + plot + record);
        undo_last(u.program);
        EXPECT_EQ(u.s().lists.command_list[0], "    `" + plot) << record;
        // The letter has to follow the list back to the plot record. If it still named the removed
        // record, the second undo would find no match and refuse.
        EXPECT_EQ(u.s().lists.record_letter, ".");
        undo_last(u.program);
        EXPECT_EQ(u.s().lists.command_list[0], "    `") << record;
        EXPECT_EQ(u.host.keys_left(), 2u);  // nothing refused
    }
}

// Each X in this list goes with one entry of text_list, counted from 1. Undoing the second X must
// therefore lower text_count from 2 to 1 and empty entry 2, while entry 1 still belongs to the X
// that stays.
TEST(UndoLast, ATextRecordTakesItsTextWithIt) {
    Undo u;
    u.s().lists.text_list[1] = " ";  // a blank record draws nothing
    u.s().lists.text_list[2] = " ";
    u.replayed("    `XX");
    EXPECT_EQ(u.s().lists.text_count, 2);
    undo_last(u.program);
    EXPECT_EQ(u.s().lists.command_list[0], "    `X");
    EXPECT_EQ(u.s().lists.text_count, 1);
    EXPECT_EQ(u.s().lists.text_list[2], "");
    EXPECT_EQ(u.s().lists.text_list[1], " ");
}

TEST(UndoLast, RemovesFromTheLastElementAndGoesOnInTheOneBefore) {
    Undo u;
    // Filled before the replay, so that the replay runs on into element 1 and leaves command_index
    // there.
    u.s().lists.command_list[1] = "]";
    u.replayed("    `[");
    EXPECT_EQ(u.s().lists.command_index, 1);
    undo_last(u.program);
    EXPECT_EQ(u.s().lists.command_list[1], "");
    EXPECT_EQ(u.s().lists.command_index, 0);
    // Element 1 is empty now, so the letter comes from the end of element 0, where the next undo
    // goes on.
    EXPECT_EQ(u.s().lists.record_letter, "[");
}

// The refusal box: a new session, after clear session, a header without records, and a
// letter the list does not end with.
TEST(UndoLast, RefusesWhenThereIsNothingToRemove) {
    // prepare is a plain function pointer, so the lambdas cannot capture anything and work on the
    // Undo they are handed. This lets the same state be built twice, on two separate fixtures.
    struct Case {
        const char* name;
        void (*prepare)(Undo&);
    };
    const Case cases[] = {
        {"new session", [](Undo&) {}},
        {"after clear session",
         [](Undo& u) {
             u.s().lists.command_list[0] = "    `" + rec("L", {1, 1});
             u.s().lists.record_letter = "L";
             clear_session(u.program);
         }},
        {"a header only", [](Undo& u) { u.replayed("    "); }},
        {"a letter the list does not end with",
         [](Undo& u) {
             // Set by hand, because a replay would make record_letter agree with the list.
             u.s().lists.command_list[0] = "    `" + rec(".", {1, 1});
             u.s().lists.record_letter = "C";
         }},
        {"a letter that names no record",
         [](Undo& u) {
             // Here the letter and the end of the list agree, so the refusal has to come from Q
             // not being a record letter.
             u.s().lists.command_list[0] = "    `Q";
             u.s().lists.record_letter = "Q";
         }},
    };
    for (const Case& c : cases) {
        // With no keys queued the command stops at the box's wait, which leaves the box on the
        // screen for refused to read.
        Undo waiting;
        c.prepare(waiting);
        const std::string list = waiting.s().lists.command_list[0];
        run_until_keys_end(waiting.program, undo_last);
        EXPECT_TRUE(waiting.refused()) << c.name;
        EXPECT_EQ(waiting.s().lists.command_list[0], list) << c.name;

        Undo answered("x");
        c.prepare(answered);
        // Copied after prepare, which may itself draw or clear the screen.
        const DisplayMemory before = answered.pc.graphics.adapter().memory;
        undo_last(answered.program);
        EXPECT_EQ(answered.pc.graphics.adapter().memory, before)
            << c.name;  // the box is gone again
        // The box took the one key. Without this check, an undo_last that returned at once without
        // a box would pass the memory comparison too.
        EXPECT_EQ(answered.host.keys_left(), 0u);
    }
}

// A record refused by a full list is on the screen but not in the list: undo takes it off
// the screen and leaves the list, whose last record is then the next to go.
TEST(UndoLast, AfterARefusedRecordOnlyThePictureGoesBack) {
    // The link's name, then a key for the report of the save that fails.
    Undo u("\"AB\" Enter Enter");
    u.pc.files.disk().map_drive('A', make_temp_folder());
    // The failing save is what keeps the full list from being linked on, so the new record ends up
    // refused.
    u.pc.files.disk().inject_write_fault({61, 10});
    Session& s = u.s();
    for (std::size_t i = 0; i < 98; ++i) s.lists.command_list[i] = std::string(250, ']');
    // Five characters replace five brackets, so element 0 stays 250 long.
    s.lists.command_list[0].replace(0, 5, "    `");
    const std::string last_line = rec("L", {30, 40});
    // The L record is 15 characters long, so element 98 holds 225 + 15 = 240. A second one would
    // bring it to 255 and is not taken.
    s.lists.command_list[98] = std::string(225, '[') + last_line;
    play_the_list(u.program, ReplayKind::execute);
    const DisplayMemory replayed = u.pc.graphics.adapter().memory;

    u.pc.graphics.draw_line(30, 40, 60, 80, 1);  // drawn, then refused
    record_command(u.program, "L", record_length('L'));
    record_point(u.program, {60, 80});
    // The undos below mean something only if the record really was refused, so the test stops here
    // otherwise.
    ASSERT_TRUE(s.lists.record_refused);
    ASSERT_EQ(s.lists.command_list[98].size(), 240u);

    undo_last(u.program);
    EXPECT_EQ(s.lists.command_list[98], std::string(225, '[') + last_line);
    EXPECT_EQ(u.pc.graphics.adapter().memory, replayed);
    // The refusal has been used up by the first undo. This one works on the list again and takes
    // the 15 characters of the L record, leaving the 225 brackets.
    undo_last(u.program);
    EXPECT_EQ(s.lists.command_list[98], std::string(225, '['));
    EXPECT_EQ(u.host.keys_left(), 0u);  // nothing refused
}

// A letter left from drawing that was not recorded (screen create) may match a character
// inside the fields of the real last record; only a whole record is ever removed.
TEST(UndoLast, ALetterInsideTheLastRecordsFieldsRemovesNothing) {
    Undo waiting;
    const std::string list = "    `" + rec("C", {100, 12345.67f, 10, 10});
    // A record of a letter and two numbers is 15 characters long, so its letter would stand 15
    // from the end. The C record's second number is chosen to put a decimal point exactly there,
    // and this checks that it did.
    ASSERT_EQ(list[list.size() - 15], '.');
    waiting.s().lists.command_list[0] = list;
    waiting.s().lists.record_letter = ".";
    run_until_keys_end(waiting.program, undo_last);
    EXPECT_TRUE(waiting.refused());
    EXPECT_EQ(waiting.s().lists.command_list[0], list);
}

TEST(UndoLast, InScreenCreatePutsBackTheKeptPicture) {
    Undo u;
    u.pc.graphics.fill_box(10, 10, 20, 20, 2);
    // The size is 4 bytes of header plus 200 rows of 80 bytes, since 320 pixels take 2 bits each:
    // 4 + 16000 = 16004.
    u.s().fill.fill_picture.resize(16004);  // as a fill keeps the picture before it
    u.pc.graphics.get_block(0, 0, 319, 199, u.s().fill.fill_picture);
    const DisplayMemory kept = u.pc.graphics.adapter().memory;
    u.pc.graphics.fill_box(30, 30, 40, 40, 1);
    u.s().files.create_mode = 2;
    // No L record was put in the list, so outside screen create this letter would be refused. Here
    // the kept picture is what counts.
    u.s().lists.record_letter = "L";
    undo_last(u.program);
    EXPECT_EQ(u.pc.graphics.read_pixel(35, 35), 0);
    EXPECT_EQ(u.pc.graphics.read_pixel(15, 15), 2);
    show_cursor(u.program);  // the cursor image drawn back
    EXPECT_EQ(u.pc.graphics.adapter().memory, kept);
}

// The fields first get values other than those of a new session, such as colour 1 where start-up
// has 3. A field that is reset and one that is kept can then be told apart afterwards.
TEST(ClearSession, EmptiesTheListsAndResetsTheDeformationButKeepsColoursAndCursor) {
    Undo u;
    Session& s = u.s();
    for (int i = 0; i < 60; ++i) s.lists.command_list[static_cast<std::size_t>(i)] = "]]]";
    // Element 100 lies far beyond command_index 59, so clearing only as far as the index would
    // leave it behind.
    s.lists.command_list[100] = "NEXT.1IC";
    s.lists.text_list[1] = "text";
    s.lists.command_index = 59;
    s.lists.text_count = 1;
    s.display.colour = 1;
    s.display.background = 4;
    s.cursor.x = 40;
    s.cursor.ref_x = 41;
    s.block.put_action = 0;
    s.lists.vector_file_name = "A:KEEP.PIC";
    s.deform.bypass = 0;
    s.deform.rotation = s.deform.angle = 1;
    s.deform.scale_x = s.deform.circle_scale_y = 3;
    s.deform.centre_x = 7;
    s.deform.translation_y = 9;
    s.files.create_mode = 2;
    s.lists.link_count = 2;
    u.pc.graphics.fill_box(100, 100, 120, 120, 2);
    clear_session(u.program);
    EXPECT_EQ(s.lists.command_list[0], "    `");
    for (std::size_t i = 1; i <= 100; ++i) EXPECT_EQ(s.lists.command_list[i], "") << i;
    EXPECT_EQ(s.lists.text_list[1], "");
    EXPECT_EQ(s.lists.command_index, 0);
    EXPECT_EQ(s.lists.text_count, 0);
    EXPECT_EQ(u.pc.graphics.read_pixel(110, 110), 0);
    EXPECT_EQ(s.deform.bypass, 1);
    EXPECT_EQ(s.deform.rotation, 0);
    EXPECT_EQ(s.deform.angle, 0);
    EXPECT_EQ(s.deform.scale_x, 1);
    EXPECT_EQ(s.deform.circle_scale_y, 1);
    EXPECT_EQ(s.deform.centre_x, 160);
    EXPECT_EQ(s.deform.translation_y, 0);
    EXPECT_EQ(s.files.create_mode, 1);
    EXPECT_EQ(s.lists.link_count, 0);
    EXPECT_EQ(s.display.colour, 1);
    EXPECT_EQ(s.display.background, 4);
    EXPECT_EQ(s.cursor.x, 40);
    EXPECT_EQ(s.cursor.ref_x, 41);
    EXPECT_EQ(s.block.put_action, 0);
    EXPECT_EQ(s.lists.vector_file_name, "A:KEEP.PIC");
    // Recording starts again in element 0 after the header.
    record_command(u.program, "]", record_length(']'));
    EXPECT_EQ(s.lists.command_list[0], "    `]");
}

TEST(ClearSession, CentresTheDeformationInTheWideMode) {
    Undo u;
    u.pc.graphics.set_screen_mode(2);
    u.s().display.mode = 2;
    // The centre is half the screen width, so x_max has to match the mode: (639 + 1) / 2 = 320,
    // against 160 in the 320-pixel mode.
    u.s().display.x_max = 639;
    clear_session(u.program);
    EXPECT_EQ(u.s().deform.centre_x, 320);
}

TEST(UndoEndToEnd, UndoingATextLeavesThePictureAsIfItHadNeverBeenPlaced) {
    const char* const plot_and_text =
        "Enter Enter F10 A-F3 \"1\" Enter \"HI\" Enter Right*5 Up*3 Enter";
    const RunResult placed = run_cgadraw(plot_and_text);
    const RunResult undone = run_cgadraw(std::string(plot_and_text) + " A-F8");
    const RunResult plot_only = run_cgadraw("Enter Enter F10 C-F5");
    ASSERT_EQ(undone.exit_status, 0) << undone.standard_error;
    // If the text drew nothing, the next comparison would hold without any undo, so the text has
    // to show first.
    EXPECT_FALSE(placed.bsc == plot_only.bsc);
    EXPECT_TRUE(undone.bsc == plot_only.bsc);
}

}  // namespace
