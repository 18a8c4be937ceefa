// The file lists, delete, drive change, creation toggle and exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/graphics_text.h"
#include "support/pattern.h"
#include "support/run_cgadraw.h"
#include "support/started_program.h"
#include "support/typed_keys.h"

namespace fs = std::filesystem;

namespace {

// Trailing blanks are cut so that rows can be compared with short strings. On an all-blank row
// find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text goes and the result is
// "".
std::string row_text(const RunResult& run, int row) {
    std::string text = run.text_row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// One byte is enough, because the tests here look only at names and at whether the file exists.
void touch(const fs::path& path) {
    write_file_bytes(path, {0x1A});
}

// A function key and the answer typed to its question, queued together.
std::vector<std::string> command_then(int code, const std::string& answer) {
    // The key code goes first, then the answer split into single keys. No Enter is added, so an
    // answer that is to be submitted must bring its own "\r".
    std::vector<std::string> keys{extended_key(code)};
    for (const std::string& key : typed(answer)) keys.push_back(key);
    return keys;
}

TEST(FileLists, VectorFilesThenScreenImagesWithTheirColours) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* keys;  // before Shift-F10
        // Expected text from screen row 1 down: rows[0] is row 1, so the two file rows, 2 and 5,
        // are rows[1] and rows[4].
        std::vector<std::string> rows;
    };
    // NOTE.TXT must appear in neither list, and two.pic must be shown in capitals with its name
    // padded to eight characters. In the last case ONE.PIC does exist on A:, but the default drive
    // is then Q:, so both lists say NONE.
    const Case cases[] = {
        {"vector files only",
         {"ONE.PIC", "two.pic", "NOTE.TXT"},
         "",
         {"Command files", "ONE     .PIC TWO     .PIC", "", "Screen save files", "** NONE **"}},
        {"both kinds",
         {"ONE.PIC", "SHOT.BSC"},
         "",
         {"Command files", "ONE     .PIC", "", "Screen save files", "SHOT    .BSC"}},
        {"empty drive",
         {},
         "",
         {"Command files", "** NONE **", "", "Screen save files", "** NONE **"}},
        {"drive without a disk",
         {"ONE.PIC"},
         "C-F8 \"Q\" Enter",
         {"Command files", "** NONE **", "", "Screen save files", "** NONE **"}},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.drive_a = make_temp_folder();
        for (const char* file : c.files) touch(options.drive_a / file);
        // The key script stops at S-F10, so the run ends while the list waits for a key and the
        // captured screen still holds the list.
        const RunResult run = run_cgadraw(std::string("Enter Enter ") + c.keys + " S-F10", options);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row_text(run, static_cast<int>(i + 1)), c.rows[i])
                << c.name << " row " << i + 1;
        // substr counts from 0 while text_attribute counts from 1: offset 27 is column 28, the
        // same place whose colour is checked below.
        EXPECT_EQ(run.text_row(23).substr(27, 26), "Press any key to continue.") << c.name;
        EXPECT_EQ(run.text_attribute(1, 1), 0x0F) << c.name;    // header
        EXPECT_EQ(run.text_attribute(23, 28), 0x02) << c.name;  // green on black
        // The colour depends on the content of each list separately: 0x74 (red on light grey) for
        // the NONE notice, 0x17 (light grey on blue) for names. The "both" and "vector only" cases
        // show that one list being empty does not colour the other.
        for (const int row : {2, 5}) {
            const bool none = c.rows[static_cast<std::size_t>(row - 1)] == "** NONE **";
            EXPECT_EQ(run.text_attribute(row, 1), none ? 0x74 : 0x17) << c.name << " row " << row;
        }
    }
}

TEST(FileLists, FontsOfTheProgramFolderWhateverTheDefaultDrive) {
    // With no drive keys the default is A:, where FONT.9 lies, so a list read from the default
    // drive would show it. The B and Q rounds check that the fonts stay listed after the default
    // has changed.
    for (const char* drive_keys : {"", "C-F8 \"B\" Enter ", "C-F8 \"Q\" Enter "}) {
        RunOptions options;
        options.drive_a = make_temp_folder();
        touch(options.drive_a / "FONT.9");  // on the default drive, not where fonts are loaded from
        const RunResult run =
            run_cgadraw(std::string("Enter Enter ") + drive_keys + "A-F5", options);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        EXPECT_EQ(row_text(run, 1), "Fonts") << drive_keys;
        const std::string listed = row_text(run, 2);
        // Each name is searched for rather than the whole row compared, so further fonts in the
        // program folder do not break the test.
        for (const char* font : {"FONT    .1", "FONT    .3", "FONT    .5"})
            EXPECT_NE(listed.find(font), std::string::npos) << drive_keys << font;
        EXPECT_EQ(listed.find(".9"), std::string::npos) << drive_keys;
        EXPECT_EQ(run.text_row(23).substr(27, 26), "Press any key to continue.") << drive_keys;
    }
}

TEST(FileLists, PictureModePaletteAndBackgroundComeBack) {
    struct Setup {
        const char* name;
        std::vector<std::string> keys;
    };
    // The states are reached through the program's own keys. Codes 84 and 85 are Shift-F1 and
    // Shift-F2; 92 is Shift-F9, answered here with 2 and Enter.
    const Setup setups[] = {
        {"320x200", {}},
        {"palette 2, background 11",
         {extended_key(85), extended_key(85), extended_key(84), extended_key(84),
          extended_key(84)}},
        {"palette 3", {extended_key(85), extended_key(85), extended_key(85)}},
        {"640x200", {extended_key(92), "2", "\r", extended_key(84)}},
    };
    // Each command carries the key that closes its text screen. Without it the keys would run out
    // inside the command and press would throw instead of returning to the picture.
    const std::vector<std::vector<std::string>> commands = {
        {extended_key(93), "x"},   // Shift-F10
        {extended_key(108), "x"},  // Alt-F5
        {extended_key(96), "\r"},  // Ctrl-F3, no name
    };
    for (const Setup& setup : setups) {
        for (const auto& command : commands) {
            // A fresh program for each pair, so that one command's leftovers cannot hide or cause
            // a failure in the next.
            StartedProgram run;
            run.press(setup.keys);
            // Drawn after the setup keys, so the pattern is laid down in the mode under test, and
            // before the snapshot that it must match.
            draw_pattern(run.pc);
            const DisplayMemory before = run.pc.graphics.adapter().memory;
            const Adapter registers = run.pc.graphics.adapter();
            const int mode = run.pc.graphics.screen_mode();
            run.press(command);
            EXPECT_EQ(run.pc.graphics.screen_mode(), mode) << setup.name;
            EXPECT_EQ(run.pc.graphics.adapter().mode_control, registers.mode_control) << setup.name;
            EXPECT_EQ(run.pc.graphics.adapter().color_select, registers.color_select) << setup.name;
            // EXPECT_TRUE on the comparison keeps a failure from printing the whole display
            // memory. The second byte of an extended key is its code, and int() prints it as a
            // number.
            EXPECT_TRUE(run.pc.graphics.adapter().memory == before)
                << setup.name << " " << int(command[0][1]);
        }
    }
}

TEST(Delete, DeletesTheNamedFileOnly) {
    RunOptions options;
    options.drive_a = make_temp_folder();
    touch(options.drive_a / "ONE.PIC");
    touch(options.drive_a / "TWO.BSC");
    // No name is typed, so this run stops at the question and deletes nothing; the same folder can
    // serve the second run.
    const RunResult asking = run_cgadraw("Enter Enter C-F3", options);
    ASSERT_EQ(asking.exit_status, 0) << asking.standard_error;
    EXPECT_EQ(row_text(asking, 2), "ONE     .PIC");
    EXPECT_EQ(row_text(asking, 5), "TWO     .BSC");
    // From column 15 to the end of the 80-column row: 11 letters and 55 blanks make 66, so
    // anything left over to the right of the title fails the test.
    EXPECT_EQ(asking.text_row(21).substr(14), "DELETE FILE" + std::string(55, ' '));
    EXPECT_EQ(row_text(asking, 22), "  Enter name to delete (include ext.)");
    EXPECT_EQ(row_text(asking, 23), "?");
    EXPECT_EQ(asking.text_attribute(21, 15), 0x0A);
    EXPECT_EQ(asking.text_attribute(23, 1), 0x0C);

    // The untouched picture after start-up, used as the reference for the screen after the delete.
    const RunResult start = run_cgadraw("Enter Enter");
    // The name is typed in small letters although the file is ONE.PIC, so the match must ignore
    // case.
    const RunResult done = run_cgadraw("Enter Enter C-F3 \"one.pic\" Enter", options);
    ASSERT_EQ(done.exit_status, 0) << done.standard_error;
    EXPECT_FALSE(fs::exists(options.drive_a / "ONE.PIC"));
    EXPECT_TRUE(fs::exists(options.drive_a / "TWO.BSC"));
    EXPECT_TRUE(done.bsc == start.bsc);  // back to the picture, no key asked for
}

TEST(Delete, FaultsAreReportedOnTheTextScreenThenThePictureComesBack) {
    struct Case {
        const char* name;
        // Counted from 1; the check subtracts 1 for substr.
        int column;
        std::string message;
    };
    const Case cases[] = {
        {"NOPE.PIC", 10, "File not found."},
        {"../KEEP.PIC", 12, "ERROR- 64 "},  // never outside the drive's folder
        {"ONE", 10, "File not found."},     // the extension is not added
    };
    const RunResult start = run_cgadraw("Enter Enter");
    for (const Case& c : cases) {
        const fs::path root = make_temp_folder();
        RunOptions options;
        // The drive is a subfolder, with KEEP.PIC placed beside it. That way ../KEEP.PIC names a
        // file that really exists, and the error comes from refusing the path, not from a missing
        // file.
        options.drive_a = root / "a";
        fs::create_directories(options.drive_a);
        touch(options.drive_a / "ONE.PIC");
        touch(root / "KEEP.PIC");
        const std::string keys = std::string("Enter Enter C-F3 \"") + c.name + "\" Enter";
        const RunResult shown = run_cgadraw(keys, options);  // ends in the trap's key wait
        ASSERT_EQ(shown.exit_status, 0) << shown.standard_error;
        EXPECT_EQ(shown.text_row(8).substr(c.column - 1, c.message.size()), c.message) << c.name;
        EXPECT_EQ(shown.text_row(9).substr(11, 12), "[ERL= 7310 ]") << c.name;
        EXPECT_EQ(shown.text_row(12).substr(3, 26), "Press any key to continue.") << c.name;
        // The same keys again plus one to answer the trap's wait. Repeating them on the same
        // folder works because the failed delete changed nothing.
        const RunResult after = run_cgadraw(keys + " x", options);
        ASSERT_EQ(after.exit_status, 0) << after.standard_error;
        EXPECT_TRUE(after.bsc == start.bsc) << c.name;
        EXPECT_TRUE(fs::exists(options.drive_a / "ONE.PIC")) << c.name;
        EXPECT_TRUE(fs::exists(root / "KEEP.PIC")) << c.name;
    }
}

TEST(ChangeDrive, AnswerIsStoredWithAColon) {
    struct Case {
        const char* answer;
        const char* drive;
    };
    // The answer is kept as typed, with neither case nor length corrected: "b" gives "b:" and "XY"
    // gives "XY:". An empty answer leaves "A:".
    const Case cases[] = {{"B", "B:"}, {"", "A:"}, {"b", "b:"}, {"XY", "XY:"}};
    for (const Case& c : cases) {
        StartedProgram run;
        draw_pattern(run.pc);
        const DisplayMemory before = run.pc.graphics.adapter().memory;
        run.press(command_then(101, std::string(c.answer) + "\r"));
        EXPECT_EQ(run.session.files.default_drive, c.drive) << c.answer;
        EXPECT_TRUE(run.pc.graphics.adapter().memory == before) << c.answer;
    }
    StartedProgram run;
    // With no answer queued, the keys run out at the question and press throws, which leaves the
    // question on the screen to be read.
    EXPECT_THROW(run.press({extended_key(101)}), RunEnded);
    EXPECT_TRUE(shows_text(run.pc, 15, 7, "Present drive is A:"));
    EXPECT_TRUE(shows_text(run.pc, 16, 7, "Enter new drive letter? "));
}

TEST(ChangeDrive, ANameOnAnAnswerThatIsNoDriveFailsClearly) {
    struct Case {
        const char* answer;
        int column;
        const char* message;
    };
    const Case cases[] = {
        {"XY", 12, "ERROR- 64 "},
        {"..", 12, "ERROR- 64 "},
        {"/", 12, "ERROR- 64 "},
        {"Q", 10, "Disk not ready."},  // a letter without a disk
    };
    for (const Case& c : cases) {
        const fs::path root = make_temp_folder();
        StartedProgram run;
        run.pc.files.disk().map_drive('A', root / "a");
        fs::create_directories(root / "a");
        // The odd answer itself is accepted without an exception; the fault appears only when the
        // next command uses the drive for a file name.
        run.press(command_then(101, std::string(c.answer) + "\r"));
        EXPECT_THROW(run.press(command_then(100, "PIC\r")), RunEnded)
            << c.answer;  // in the trap's wait
        EXPECT_TRUE(shows_text(run.pc, 8, c.column, c.message)) << c.answer;
        // Counting from root, not from a, also catches a file written beside the drive's folder,
        // as ".." might do. Folders add 0, so an empty a does not count.
        std::size_t entries = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            entries += entry.is_regular_file();
        EXPECT_EQ(entries, 0u) << c.answer;
    }
}

// Through the real program: after the change, names without a drive go to B:'s folder.
TEST(ChangeDrive, LaterSavesAndListsUseTheNewDefaultDrive) {
    RunOptions options;
    const fs::path b = make_temp_folder();
    options.extra_args = {"--drive", "B=" + b.string()};
    // The drive change comes first, so both saves and the list depend on it. The names are typed
    // without extensions; saving adds .BSC and .PIC, unlike deleting, which takes the name as
    // typed.
    const RunResult run = run_cgadraw(
        "Enter Enter C-F8 \"B\" Enter F10 C-F7 \"SHOT\" Enter C-F2 \"PIC\" Enter S-F10", options);
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_TRUE(fs::exists(b / "SHOT.BSC"));
    EXPECT_TRUE(fs::exists(b / "PIC.PIC"));
    EXPECT_TRUE(fs::is_empty(run.drive_a));
    EXPECT_EQ(row_text(run, 2), "PIC     .PIC");
    EXPECT_EQ(row_text(run, 5), "SHOT    .BSC");
}

TEST(CreationToggle, AnswerSetsTheModeAndWhatIsRecorded) {
    struct Case {
        const char* answer;
        float mode;
        bool records;
    };
    // Only exactly 2 stops recording. 2.5 is stored unrounded and so still records, "x" counts as
    // 0, and an empty answer gives 1.
    const Case cases[] = {
        {"3", 3, true}, {"x", 0, true}, {"2", 2, false}, {"", 1, true}, {"2.5", 2.5f, true}};
    for (const Case& c : cases) {
        StartedProgram run;
        draw_pattern(run.pc);
        const DisplayMemory before = run.pc.graphics.adapter().memory;
        run.press(command_then(103, std::string(c.answer) + "\r"));
        EXPECT_EQ(run.session.files.create_mode, c.mode) << c.answer;
        EXPECT_TRUE(run.pc.graphics.adapter().memory == before) << c.answer;
        // This must follow the memory comparison, since the point changes the picture.
        run.press({extended_key(68)});  // F10: a point, recorded as "."
        EXPECT_EQ(run.session.lists.command_list[0].find('.') != std::string::npos, c.records)
            << c.answer;
    }
    StartedProgram run;
    EXPECT_THROW(run.press({extended_key(103)}), RunEnded);
    EXPECT_TRUE(shows_text(run.pc, 4, 11, "Creation toggle"));
    EXPECT_TRUE(shows_text(run.pc, 10, 12, " 1 ? "));
}

TEST(Exit, AskedUntilYesOrNo) {
    struct Case {
        std::vector<const char*> answers;
        bool ends;
    };
    // Only a single y or n, in either case, settles the question; "yes", "no" and "maybe" are
    // refused. The last answer in each list is the one that decides.
    const Case cases[] = {
        {{"n"}, false}, {{"N"}, false},         {{"yes", "no", "n"}, false},
        {{"Y"}, true},  {{"maybe", "y"}, true},
    };
    for (const Case& c : cases) {
        StartedProgram run;
        draw_pattern(run.pc);
        const DisplayMemory before = run.pc.graphics.adapter().memory;
        std::string answers;
        for (const char* answer : c.answers) answers += std::string(answer) + "\r";
        bool ended = false;
        // ProgramEnded marks a real exit, whereas running out of keys at the question raises
        // RunEnded, as the next test expects.
        try {
            run.press(command_then(105, answers));
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends) << c.answers.back();
        // The picture is compared only after a no, when the program goes on and must have removed
        // the window.
        if (!c.ends) {
            EXPECT_TRUE(run.pc.graphics.adapter().memory == before) << c.answers.back();
        }
    }
}

TEST(Exit, ARefusedAnswerIsAskedAgainOnAClearedLine) {
    StartedProgram run;
    EXPECT_THROW(run.press(command_then(105, "yes\r")), RunEnded);  // waiting for the next answer
    EXPECT_TRUE(shows_text(run.pc, 8, 8, "Exit to system diskette"));
    // The trailing blanks belong to the check: the refused "yes" must not be left standing after
    // the question.
    EXPECT_TRUE(shows_text(run.pc, 10, 10, "ARE YOU SURE (Y/N)?   "));
    EXPECT_EQ(run.pc.graphics.read_pixel(42, 51), 3);   // the window's frame
    EXPECT_EQ(run.pc.graphics.read_pixel(258, 88), 3);  // and its shadow
}

TEST(Exit, YesEndsTheRunNormally) {
    // The F10 after the answer is surplus: the program has already ended, and leftover keys must
    // not turn that into a failure status.
    const RunResult run = run_cgadraw("Enter Enter A-F2 \"Y\" Enter F10");
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.text_char(1, 1), ' ');  // back on the text screen the program started from
    EXPECT_EQ(run.text_attribute(1, 1), 0x07);
}

}  // namespace
