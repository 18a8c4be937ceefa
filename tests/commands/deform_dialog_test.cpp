// The deformation dialog: the on/off question, the arrow, editing rows and leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "commands/commands.h"
#include "screen/screen.h"
#include "vector_fixture.h"

namespace {

struct Dialog : CommandFixture {
    // The read-out stands on the screen between commands; the dialog redraws it on leaving.
    explicit Dialog(const std::string& keys) : CommandFixture(keys) { show_coordinates(program); }
    // Returns only if the script closes the dialog, with Esc or by keeping the bypass on. Tests
    // that look at the open window use run_until_keys_end instead.
    void run() { deform_dialog(program); }
};

TEST(DeformDialog, EnterAloneKeepsTheStateAndBypassClosesAtOnce) {
    Dialog d("Enter");
    // A value other than the usual scale, so that a dialog which reset the settings on the way
    // would be noticed.
    d.s().deform.scale_x = 2;
    const DisplayMemory before = d.pc.graphics.adapter().memory;
    d.run();
    EXPECT_EQ(d.s().deform.bypass, 1);
    EXPECT_EQ(d.s().deform.scale_x, 2);
    EXPECT_EQ(d.pc.graphics.adapter().memory, before);
}

TEST(DeformDialog, AnyAnswerButOneTurnsTheDeformationOn) {
    for (const char* answer : {"\"0\"", "\"2\"", "\"-1\""}) {
        Dialog d(std::string(answer) + " Enter Esc");
        d.run();
        // Only 1 means bypass. The check asks for no particular other value, since that is all the
        // dialog has to guarantee here.
        EXPECT_NE(d.s().deform.bypass, 1) << answer;
        EXPECT_EQ(d.host.keys_left(), 0u);  // the settings window took the Esc
    }
}

TEST(DeformDialog, TheArrowWrapsAndEnterEditsTheRowItStandsOn) {
    struct Case {
        const char* moves;
        float Deformation::*setting;
        const char* answer;
        float value;
    };
    // The arrow starts on row 5 and moves over 13 rows, 5 to 17: "+" goes down, "-" goes up. So
    // four "+" reach row 9, one "-" wraps to 17, and thirteen "-" come back to 5. An answer counts
    // up to its first character that is not part of a number: "90x" is 90, "abc" is 0.
    const Case cases[] = {
        {"", &Deformation::translation_x, "\"12.5\"", 12.5f},
        {"\"+\"", &Deformation::translation_y, "\"-3\"", -3},
        {"\"+\"*4", &Deformation::centre_x, "\"150\"", 150},
        {"\"+\"*5", &Deformation::centre_y, "\"90x\"", 90},
        {"\"-\"*2", &Deformation::scale_x, "\"1.5\"", 1.5f},
        {"\"-\"", &Deformation::scale_y, "\"0\"", 1},         // a scale of 0 is 1
        {"\"-\" \"+\"", &Deformation::translation_x, "", 0},  // 17 wraps to 5; empty is 0
        {"\"-\"*13 \"+\" Space", &Deformation::translation_y, "\"abc\"", 0},
    };
    for (const Case& c : cases) {
        Dialog d(std::string("\"0\" Enter ") + c.moves + " Enter " + c.answer + " Enter Esc");
        // Starting from 5 makes the expected 0 and 1 distinguishable from a setting that was never
        // written.
        d.s().deform.translation_x = d.s().deform.translation_y = 5;
        d.s().deform.scale_y = 5;
        d.run();
        EXPECT_FLOAT_EQ(d.s().deform.*c.setting, c.value) << c.moves;
    }
}

TEST(DeformDialog, EnterOnARowWithoutASettingChangesNothing) {
    for (int steps : {2, 3, 6, 7, 9, 10}) {  // rows 7, 8, 11, 12, 14, 15
        Dialog d("\"0\" Enter \"+\"*" + std::to_string(steps) + " Enter Esc");
        // A full copy, taken before the dialog runs, to compare the settings with afterwards.
        Session before = d.s();
        d.run();
        EXPECT_EQ(d.host.keys_left(), 0u) << steps;  // Esc was read as a key, not an answer
        EXPECT_EQ(d.s().deform.translation_x, before.deform.translation_x);
        EXPECT_EQ(d.s().deform.centre_x, before.deform.centre_x);
        EXPECT_EQ(d.s().deform.scale_x, before.deform.scale_x);
        EXPECT_EQ(d.s().deform.rotation, before.deform.rotation);
    }
}

TEST(DeformDialog, RotationIsEnteredInDegreesAndShownThroughItsPicture) {
    Dialog waiting("\"0\" Enter \"+\"*8 Enter \"90\" Enter");
    // The script has no Esc, so the keys run out with the window still open. Eight steps down from
    // row 5 is row 13, where the rotation is shown.
    run_until_keys_end(waiting.program, deform_dialog);
    EXPECT_FLOAT_EQ(waiting.s().deform.rotation, 1.57075f);
    EXPECT_FLOAT_EQ(waiting.s().deform.angle, -1.57075f);
    EXPECT_EQ(waiting.s().deform.replay_sin, 0);  // not before the dialog is left
    EXPECT_TRUE(shows_text(waiting.pc, 13, 4, " 90.000   "));

    Dialog left("\"0\" Enter \"+\"*8 Enter \"90\" Enter Esc");
    left.run();
    // Esc computes the sines: replay uses the angle, -1.57075, and recording its negative.
    EXPECT_FLOAT_EQ(left.s().deform.replay_sin, std::sin(-1.57075f));
    EXPECT_FLOAT_EQ(left.s().deform.replay_cos, std::cos(-1.57075f));
    EXPECT_FLOAT_EQ(left.s().deform.record_sin, std::sin(1.57075f));
    EXPECT_FLOAT_EQ(left.s().deform.record_cos, std::cos(1.57075f));
}

TEST(DeformDialog, ShowsTheSettingsAndPutsThePictureBack) {
    Dialog d("\"0\" Enter");
    d.s().deform.translation_x = 20;
    // The picture fills the screen, so the window must save and restore real pixels. The fill also
    // covers the read-out, which is therefore drawn again.
    d.pc.graphics.fill_box(0, 0, 319, 199, 1);
    show_coordinates(d.program);
    const DisplayMemory before = d.pc.graphics.adapter().memory;
    run_until_keys_end(d.program, deform_dialog);
    EXPECT_TRUE(shows_text(d.pc, 2, 8, "Deform mode"));
    EXPECT_TRUE(shows_text(d.pc, 5, 2, "X= 20 "));
    EXPECT_TRUE(shows_text(d.pc, 5, 22, "<--"));
    EXPECT_TRUE(shows_text(d.pc, 12, 2, "ROTATION (degrees)"));

    Dialog closed("\"0\" Enter \"+\" Esc");
    closed.pc.graphics.fill_box(0, 0, 319, 199, 1);
    show_coordinates(closed.program);
    closed.run();
    // The memory saved from the first dialog serves here because both screens were built alike.
    // The deformation is now on, but with no setting changed the redrawn read-out shows the same
    // position.
    EXPECT_EQ(closed.pc.graphics.adapter().memory, before);
}

TEST(DeformDialog, LeavingWithBypassStillComputesTheSines) {
    Dialog d("Enter");
    // Set directly, because with the bypass kept on the settings window never opens and no
    // rotation can be typed.
    d.s().deform.angle = 0.5f;
    d.run();
    EXPECT_FLOAT_EQ(d.s().deform.replay_sin, std::sin(0.5f));
    EXPECT_FLOAT_EQ(d.s().deform.record_cos, std::cos(-0.5f));
}

}  // namespace
