// Vector files: exact bytes, the deformation line, round trips, links and malformed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "platform/keys.h"
#include "player/player.h"
#include "records/records.h"
#include "support/every_command.h"
#include "support/run_cgadraw.h"
#include "vector/deformation_line.h"
#include "vector/vector.h"
#include "vector/vector_files.h"
#include "vector_fixture.h"

namespace fs = std::filesystem;

namespace {

// The deformation line of a new session: bypass 1, centre (160, 100), no translation or
// rotation, scales 1 and 1, each field written from its first position.
const std::string new_session_deformation =
    "1"
    " 160   "
    " 100   "
    " 0     "
    " 0     "
    " 0     "
    " 1  "
    " 1  " +
    std::string(16, ' ');

TEST(VectorFileBytes, SavedFilesAreExactlyTheirQuotedLines) {
    struct Case {
        const char* keys;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Enter Enter C-F2 \"NEW\" Enter", {" 8 0`", new_session_deformation, "TEXT"}},
        {"Enter Enter F10 C-F2 \"NEW\" Enter",
         {" 8 0`.    160    100", new_session_deformation, "TEXT"}},
    };
    for (const Case& c : cases) {
        const RunResult run = run_cgadraw(c.keys);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        EXPECT_EQ(as_text(read_file_bytes(run.drive_a / "NEW.PIC")), file_text(c.lines)) << c.keys;
    }
}

struct DeformationFixture : CommandFixture {
    DeformationFixture() { s().deform.bypass = 0; }
};

TEST(DeformationLine, RotationIsStoredInDegreesAndReadBackInRadians) {
    DeformationFixture f;
    f.s().deform.rotation = static_cast<float>(90 * 0.017452778);
    const std::string line = deformation_line(f.s());
    ASSERT_EQ(line.size(), 60u);
    EXPECT_EQ(line.substr(0, 1), "0");
    EXPECT_EQ(line.substr(29, 7), " 90    ");
    Session loaded;
    apply_deformation_line(loaded, line);
    EXPECT_FLOAT_EQ(loaded.deform.rotation, 1.57075f);
    EXPECT_FLOAT_EQ(loaded.deform.angle, -1.57075f);
    EXPECT_FLOAT_EQ(loaded.deform.replay_sin, std::sin(-1.57075f));
    EXPECT_FLOAT_EQ(loaded.deform.record_cos, std::cos(1.57075f));
    EXPECT_EQ(loaded.deform.bypass, 0);
}

// Position 1 keeps the last digit of the on/off setting, but never turns an active
// deformation into a bypass on the way through the file.
TEST(DeformationLine, TheOnOffDigitLoadsBackAsTheSameState) {
    const std::pair<float, char> cases[] = {{1, '1'},  {0, '0'},  {2, '2'},    {10, '0'},
                                            {-1, '0'}, {11, '0'}, {0.1f, '0'}, {1.5f, '5'}};
    for (const auto& [bypass, digit] : cases) {
        Session s;
        s.deform.bypass = bypass;
        const std::string line = deformation_line(s);
        EXPECT_EQ(line[0], digit) << bypass;
        Session loaded;
        apply_deformation_line(loaded, line);
        EXPECT_EQ(loaded.deform.bypass == 1, bypass == 1) << bypass;
    }
}

TEST(DeformationLine, FieldsAreCutToTheirWidths) {
    DeformationFixture f;
    f.s().deform.scale_x = 1.25f;
    f.s().deform.scale_y = -0.5f;
    f.s().deform.translation_x = -123.4567f;
    f.s().deform.centre_y = 1234.5678f;
    const std::string line = deformation_line(f.s());
    EXPECT_EQ(line.substr(36, 4), " 1.2");
    EXPECT_EQ(line.substr(40, 4), "-.5 ");
    EXPECT_EQ(line.substr(15, 7), "-123.45");
    EXPECT_EQ(line.substr(8, 7), " 1234.5");
    EXPECT_EQ(line.substr(44), std::string(16, ' '));
}

TEST(DeformationLine, BlankZeroOrMissingScalesReadAsOne) {
    for (const std::string& line : {std::string("0 160    100    0      0      0       0     "),
                                    std::string("0 160"), std::string()}) {
        Session s;
        apply_deformation_line(s, line);
        EXPECT_EQ(s.deform.scale_x, 1) << '"' << line << '"';
        EXPECT_EQ(s.deform.scale_y, 1);
        EXPECT_EQ(s.deform.circle_scale_x, 1);
    }
}

// A program with a temporary folder as A:.
TEST(VectorFileLoad, ReadsTheListsAndTheSettingsAndReplays) {
    Files f("\"PIC\" Enter");
    f.put("PIC.PIC", file_text({" 1 1`" + rec(".", {10, 150}), "]",
                                "0 150    90     5      0      90     2   3", "TEXT",
                                "1     10     50  1      1      HI"}));
    load_vector_file(f.program);
    const Session& s = f.s();
    EXPECT_EQ(s.lists.command_list[0], " 1 1`" + rec(".", {10, 150}));
    EXPECT_EQ(s.lists.command_list[1], "]");
    EXPECT_EQ(s.lists.command_list[2], "");
    EXPECT_EQ(s.lists.text_list[1], "1     10     50  1      1      HI");
    EXPECT_EQ(s.deform.bypass, 0);
    EXPECT_EQ(s.deform.centre_x, 150);
    EXPECT_EQ(s.deform.translation_x, 5);
    EXPECT_FLOAT_EQ(s.deform.rotation, 1.57075f);
    EXPECT_EQ(s.deform.scale_y, 3);
    EXPECT_EQ(s.deform.circle_scale_x, 2);
    EXPECT_EQ(s.display.background, 1);
    EXPECT_EQ(s.display.palette, 1);
    EXPECT_EQ(s.display.colour, 1);  // the replay ran
    EXPECT_EQ(s.lists.command_index, 1);
    EXPECT_EQ(s.lists.vector_file_name, "A:PIC.PIC");
    EXPECT_EQ(s.files.create_mode, 1);
}

TEST(VectorFileLoad, AMissingFileIsReportedAndLeavesTheOldDrawing) {
    const std::string old_list = "    `" + rec("B", {20, 20, 80, 60}) + rec(".", {50, 150});
    auto prepare = [&](Files& f) {
        f.s().lists.command_list[0] = old_list;
        f.s().lists.vector_file_name = "A:OLD.PIC";
        f.s().display.background = 8;
        play_the_list(f.program, ReplayKind::execute);
    };
    Files waiting("\"NOPE\" Enter");
    prepare(waiting);
    run_until_keys_end(waiting.program, load_vector_file);
    EXPECT_TRUE(shows_text(waiting.pc, 8, 10, "File not found."));
    EXPECT_TRUE(shows_text(waiting.pc, 9, 12, "[ERL="));

    Files done("\"NOPE\" Enter Enter");
    prepare(done);
    const DisplayMemory before = done.pc.graphics.adapter().memory;
    load_vector_file(done.program);
    EXPECT_EQ(done.pc.graphics.adapter().memory, before);
    EXPECT_EQ(done.s().lists.command_list[0], old_list);
    EXPECT_EQ(done.s().lists.vector_file_name, "A:OLD.PIC");
    EXPECT_EQ(done.s().display.background, 8);
}

TEST(VectorFileLoad, AMissingFileInScreenCreateKeepsThePictureThatIsNotInTheList) {
    Files f("\"NOPE\" Enter Enter");
    f.s().files.create_mode = 2;
    f.pc.graphics.fill_box(40, 40, 60, 60, 2);
    const DisplayMemory before = f.pc.graphics.adapter().memory;
    load_vector_file(f.program);
    EXPECT_EQ(f.pc.graphics.adapter().memory, before);
    EXPECT_EQ(f.s().files.create_mode, 2);
}

TEST(VectorFileLoad, AnEmptyAnswerLoadsNothing) {
    Files f("Enter");
    f.s().lists.command_list[0] = "    `]";
    load_vector_file(f.program);
    EXPECT_EQ(f.s().lists.command_list[0], "    `]");
    EXPECT_EQ(f.host.keys_left(), 0u);
}

std::string repeated_lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\"" + line + "\"\r\n";
    return text;
}

std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Files no version of the program writes: loading never crashes, and what it leaves is a
// list that replays, records and saves.
TEST(VectorFileLoad, MalformedFilesLoadIntoAUsableSession) {
    const std::string deformation = "\"" + new_session_deformation + "\"\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool saves_back_the_same;
    };
    const Case cases[] = {
        {"truncated", "\" 8 0`.    160  ", true},
        {"10,000-character lines",
         "\"    `" + std::string(10000, 'L') + "\"\r\n" + deformation + "\"TEXT\"\r\n\"" +
             std::string(10000, 'x') + "\"\r\n",
         true},
        {"missing quotes", " 8 0`.    160    100\r\n" + new_session_deformation + "\r\nTEXT\r\n",
         true},
        {"binary garbage", garbage(3000), false},
        {"fields that are not numbers", "\"    `.abcdefg!!!!!!!C-------xxxxxxx\"\r\n" + deformation,
         true},
        {"unknown letters", "\"    `QWERTZ%&~\"\r\n" + deformation + "\"TEXT\"\r\n", true},
        {"0x1A in the middle", "\"    `]\"\r\n\x1a" + deformation + "\"TEXT\"\r\n", true},
        {"empty", "", true},
        {"no TEXT, one line", "\"    `]\"\r\n", true},
        {"an empty first element", "\"\"\r\n\"]\"\r\n" + deformation, true},
        {"150 list lines", repeated_lines(150, "    `]") + deformation + "\"TEXT\"\r\n", true},
        {"150 text lines",
         "\"    `XXX\"\r\n" + deformation + "\"TEXT\"\r\n" + repeated_lines(150, "1     10     50"),
         true},
        {"zero and blank scales",
         "\"    `C    100    100     10     10\"\r\n\"0 160    100    0      0      0       0   "
         "\"\r\n",
         true},
        {"commas outside quotes", "a,b,c\r\n,,,\r\n", true},
        // Saved under another name it still continues in BAD.PIC, which then replaces it.
        {"a link to itself", repeated_lines(99, "    `]") + "\"\"\r\n\"BAD.PIC\"\r\n" + deformation,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spare keys answer the reports of a link that cannot be followed.
        Files f("\"BAD\" Enter Enter Enter");
        f.put("BAD.PIC", c.bytes);
        load_vector_file(f.program);
        Session& s = f.s();
        ASSERT_GE(s.lists.command_list[0].size(), 4u);
        EXPECT_GE(s.lists.command_index, 0);
        EXPECT_LE(s.lists.command_index, 98);
        EXPECT_EQ(s.lists.command_list[99], "");
        EXPECT_NE(s.deform.scale_x, 0);
        EXPECT_NE(s.deform.scale_y, 0);
        EXPECT_GE(s.lists.text_count, 0);
        EXPECT_LE(s.lists.text_count, 100);
        // Recording goes on after the last record.
        const std::size_t at = static_cast<std::size_t>(s.lists.command_index);
        const std::string element = s.lists.command_list[at];
        record_command(f.program, "]", record_length(']'));
        const std::size_t now = static_cast<std::size_t>(s.lists.command_index);
        EXPECT_TRUE(now == at ? s.lists.command_list[at] == element + "]"
                              : now == at + 1 && s.lists.command_list[now] == "]");
        // Saved and loaded again, the lists come back as they are.
        const TextList list = s.lists.command_list, texts = s.lists.text_list;
        Files again("\"BACK\" Enter \"BACK\" Enter Enter Enter");
        again.put("BAD.PIC", c.bytes);
        again.s() = s;
        Session& back = again.s();
        save_vector_file(again.program, 0);  // not Ctrl-F2: the name is asked even after a link
        load_vector_file(again.program);
        if (!c.saves_back_the_same) continue;
        // The save writes the header from the colours; everything after it comes back.
        EXPECT_EQ(back.lists.command_list[0].substr(4), list[0].substr(4));
        std::size_t differing = 0;
        for (std::size_t i = 1; i < list.size(); ++i)
            differing += back.lists.command_list[i] != list[i];
        for (std::size_t i = 0; i < texts.size(); ++i)
            differing += back.lists.text_list[i] != texts[i];
        EXPECT_EQ(differing, 0u);
    }
}

// Past the lists' capacity: records fill elements 0..98, the 101st line is the link element,
// the last line before "TEXT" the deformation line, and 100 text records are read.
TEST(VectorFileLoad, LongFilesStopAtTheListsCapacity) {
    std::string list;
    for (int i = 0; i < 150; ++i) list += "\"" + rec("]", {static_cast<float>(i)}) + "\"\r\n";
    std::string texts;
    for (int i = 1; i <= 150; ++i) texts += "\"T" + std::to_string(i) + "\"\r\n";
    Files f("\"LONG\" Enter Enter");  // the link names no file: its report takes a key
    f.put("LONG.PIC", list + "\"0 150\"\r\n\"TEXT\"\r\n" + texts);
    load_vector_file(f.program);
    const Session& s = f.s();
    EXPECT_EQ(s.lists.command_list[98], rec("]", {98}));
    EXPECT_EQ(s.lists.command_list[99], "");
    EXPECT_EQ(s.lists.command_list[100], rec("]", {100}));
    EXPECT_EQ(s.deform.centre_x, 150);
    EXPECT_EQ(s.lists.text_list[100], "T100");
    EXPECT_EQ(s.lists.command_index, 98);
}

// No file, however long, holds the load up: the part before "TEXT" is read only so far.
TEST(VectorFileLoad, AHugeListPartIsReadOnlySoFar) {
    std::string list;
    const std::string line = "\"" + std::string(250, ']') + "\"\r\n";
    while (list.size() < (6u << 20)) list += line;
    Files f("\"HUGE\" Enter Enter");
    f.put("HUGE.PIC", "\"    `.    160    100\"\r\n" + list + "\"TEXT\"\r\n\"LATE\"\r\n");
    load_vector_file(f.program);
    const Session& s = f.s();
    EXPECT_EQ(s.lists.command_list[0].substr(0, 5), "    `");
    EXPECT_EQ(s.lists.text_list[1], "");  // stopped long before the texts
    EXPECT_EQ(s.lists.command_list[99], "");
}

// No element is longer than 254 characters and no text record longer than 100: a longer line
// is cut there as it is read, the rest of it dropped, and the next line read as written.
TEST(VectorFileLoad, LinesAreCutAtTheElementAndTextRecordLengths) {
    std::string records;
    while (records.size() < 32000) records += rec("G", {0, 0, 319, 199}) + rec("T", {0, 0});
    const std::string text(5000, 't');
    Files f("\"LONG\" Enter Enter");
    f.put("LONG.PIC",
          file_text({"    `" + records, records, new_session_deformation, "TEXT", text, "T2"}));
    load_vector_file(f.program);
    const Session& s = f.s();
    EXPECT_EQ(s.lists.command_list[0], ("    `" + records).substr(0, 254));
    EXPECT_EQ(s.lists.command_list[1], records.substr(0, 254));
    EXPECT_EQ(s.lists.command_list[2], "");
    EXPECT_EQ(s.lists.text_list[1], text.substr(0, 100));
    EXPECT_EQ(s.lists.text_list[2], "T2");
    EXPECT_EQ(s.deform.centre_x, 160);
}

// A loaded chain goes on as the session that made it would: Ctrl-F2 saves the last part
// under its own name and the first part, which holds other records, is never replaced.
TEST(VectorFileLoad, ALoadedLinkedDrawingGoesOnInItsLastPart) {
    Files f("\"HOUSE\" Enter \"HOUSE\" Enter");  // a second answer that must not be asked for
    const std::string first = file_text([] {
        std::vector<std::string> lines(99, "    `]");
        lines.push_back("");
        lines.push_back("HOUSE.1IC");
        lines.push_back(new_session_deformation);
        lines.push_back("TEXT");
        return lines;
    }());
    f.put("HOUSE.PIC", first);
    f.put("HOUSE.1IC", file_text({"    " + rec(".", {5, 150}), new_session_deformation, "TEXT"}));
    load_vector_file(f.program);
    EXPECT_EQ(f.s().lists.link_count, 1);
    EXPECT_EQ(f.s().lists.vector_file_name, "A:HOUSE.1IC");
    f.s().lists.command_list[0] += "]";
    save_vector_file(f.program, keys::ctrl_f2);
    EXPECT_EQ(f.file("HOUSE.PIC"), first);
    EXPECT_NE(f.file("HOUSE.1IC").find(rec(".", {5, 150}) + "]"), std::string::npos);
    EXPECT_EQ(f.host.keys_left(), 6u);
}

TEST(VectorFileLoad, AFolderIsAFaultLikeAMissingFile) {
    Files f("\"BAD\" Enter Enter");
    fs::create_directory(f.folder / "BAD.PIC");
    f.s().lists.command_list[0] = "    `]";
    load_vector_file(f.program);
    EXPECT_EQ(f.s().lists.command_list[0], "    `]");
    EXPECT_EQ(f.host.keys_left(), 0u);  // the report waited for its key
}

TEST(VectorFileSave, ADoubleQuoteInATextCannotBreakTheLines) {
    Files f("\"Q\" Enter \"Q\" Enter");
    f.s().lists.command_list[0] = "    `X";
    f.s().lists.text_list[1] = "1     10     50  1      1      SAY \"HI\"";
    save_vector_file(f.program, keys::ctrl_f2);
    EXPECT_NE(f.file("Q.PIC").find("\"1     10     50  1      1      SAY 'HI'\"\r\n"),
              std::string::npos);
    load_vector_file(f.program);
    EXPECT_EQ(f.s().lists.text_list[1], "1     10     50  1      1      SAY 'HI'");
    EXPECT_EQ(f.s().lists.text_list[2], "");
}

TEST(VectorFileSave, AnEmptyAnswerSavesNothing) {
    Files f("Enter");
    save_vector_file(f.program, keys::ctrl_f2);
    EXPECT_TRUE(fs::is_empty(f.folder));
}

TEST(VectorFileSave, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Files f("\"OLD\" Enter Enter");
    f.put("OLD.PIC", "old");
    f.pc.files.disk().inject_write_fault({61, 10});
    save_vector_file(f.program, keys::ctrl_f2);
    EXPECT_EQ(f.file("OLD.PIC"), "old");
    EXPECT_EQ(f.host.keys_left(), 0u);
}

TEST(LinkedName, DigitsOverwriteTheNameFromItsThirdLastCharacter) {
    struct Case {
        const char* name;
        int link;
        const char* linked;
    };
    const Case cases[] = {{"A:HOUSE.PIC", 1, "A:HOUSE.1IC"},
                          {"A:HOUSE.1IC", 2, "A:HOUSE.2IC"},
                          {"A:HOUSE.9IC", 10, "A:HOUSE.10C"},
                          {"A:HOUSE.PIC", 100, "A:HOUSE.100"},
                          {"HOUSE", 1, "HO1SE"},
                          {"AB", 3, "AB3"}};
    for (const Case& c : cases) EXPECT_EQ(linked_name(c.name, c.link), c.linked) << c.name;
}

TEST(MakeLink, SavesTheFullListNamingItsContinuation) {
    // An empty answer asks again; a short name still gives a valid continuation name.
    Linking f("Enter \"AB\" Enter");
    f.fill();
    f.record_plot();
    EXPECT_EQ(f.s().lists.link_count, 1);
    EXPECT_EQ(f.s().lists.vector_file_name, "A:AB.1IC");
    EXPECT_EQ(f.s().lists.command_list[0], "    " + rec(".", {5, 6}));
    EXPECT_EQ(f.s().lists.command_list[1], "");
    EXPECT_EQ(f.s().lists.command_list[100], "");
    const std::string saved = f.file("AB.PIC");
    EXPECT_NE(saved.find("\"\"\r\n\"AB.1IC\"\r\n\"1 160"), std::string::npos);
    // Ctrl-F2 now saves the continuation under its own name without asking.
    save_vector_file(f.program, keys::ctrl_f2);
    EXPECT_TRUE(fs::exists(f.folder / "AB.1IC"));
    // The next link needs no name.
    f.fill();
    f.record_plot();
    EXPECT_EQ(f.s().lists.vector_file_name, "A:AB.2IC");
    EXPECT_NE(f.file("AB.1IC").find("\"AB.2IC\""), std::string::npos);
}

// A link writes the full list and its continuation, an empty list, side by side and replaces
// an older drawing's two parts together: a run killed before the next save leaves no older
// continuation behind the new first part, and a fault in either part leaves both old parts.
TEST(MakeLink, ReplacesBothPartsOfAnOlderDrawingTogether) {
    const std::string old_first =
        file_text({" 8 0`", "", "AB.1IC", new_session_deformation, "TEXT"});
    const std::string old_second =
        file_text({"    " + rec(".", {1, 2}), new_session_deformation, "TEXT"});
    Linking twin("\"AB\" Enter"), faulty("\"AB\" Enter Enter");
    for (Linking* f : {&twin, &faulty}) {
        f->put("AB.PIC", old_first);
        f->put("AB.1IC", old_second);
        f->fill();
    }
    twin.record_plot();
    const std::string first = twin.file("AB.PIC");
    ASSERT_NE(first, old_first);
    EXPECT_EQ(twin.file("AB.1IC"), file_text({"    ", new_session_deformation, "TEXT"}));

    // Room for the whole first part and a few bytes of the second.
    faulty.pc.files.disk().inject_write_fault({61, first.find('\x1a') + 5});
    faulty.record_plot();
    EXPECT_EQ(faulty.s().lists.link_count, 0);
    EXPECT_EQ(faulty.file("AB.PIC"), old_first);
    EXPECT_EQ(faulty.file("AB.1IC"), old_second);
    EXPECT_EQ(std::distance(fs::directory_iterator(faulty.folder), {}), 2) << "a file was left";
}

TEST(MakeLink, AFailedSaveKeepsTheFullList) {
    Linking f("\"AB\" Enter Enter");
    f.fill();
    f.pc.files.disk().inject_write_fault({61, 10});
    f.record_plot();
    EXPECT_EQ(f.s().lists.link_count, 0);
    EXPECT_EQ(f.s().lists.command_list[98], std::string(250, ']'));
    EXPECT_EQ(f.s().lists.command_list[100], "");
    EXPECT_EQ(f.s().lists.vector_file_name, "");
}

}  // namespace

namespace {

TEST(VectorFileRoundTrip, ALoadedDrawingLooksAsTheReplayAndSavesTheSameBytes) {
    const RunResult drawn = run_cgadraw(std::string(every_command) + " C-F5");
    ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
    const std::vector<std::uint8_t> saved = read_file_bytes(drawn.drive_a / "RT.PIC");
    for (const char* letter : {"l", "L", ".", "C", "P", "G", "D", "B", "T", "A0", "A1", "A3", "A4",
                               "[", "]", "'", "X"}) {
        EXPECT_NE(as_text(saved).find(letter), std::string::npos) << letter;
    }
    RunOptions again;
    again.drive_a = drawn.drive_a;
    const RunResult loaded = run_cgadraw("Enter Enter C-F1 \"RT\" Enter C-F2 \"RT2\" Enter", again);
    ASSERT_EQ(loaded.exit_status, 0) << loaded.standard_error;
    EXPECT_TRUE(loaded.bsc == drawn.bsc);
    EXPECT_EQ(read_file_bytes(drawn.drive_a / "RT2.PIC"), saved);
}

TEST(VectorFileRoundTrip, ALinkedDrawingSavesAsFilesThatLoadBackWhole) {
    // 1,584 plots fill elements 0..98; the next one links. The first part is HOUSE.PIC, the
    // continuation HOUSE.1IC, saved by Ctrl-F2 without a question.
    const RunResult drawn =
        run_cgadraw("Enter Enter F10 Right*20 F10*1583 Down*20 F10 \"HOUSE\" Enter F10*4 C-F2");
    ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
    const std::string first = as_text(read_file_bytes(drawn.drive_a / "HOUSE.PIC"));
    EXPECT_NE(first.find("\"\"\r\n\"HOUSE.1IC\"\r\n\"1 160"), std::string::npos);
    const std::string second = as_text(read_file_bytes(drawn.drive_a / "HOUSE.1IC"));
    EXPECT_EQ(second.substr(0, 6), "\"    .");

    RunOptions again;
    again.drive_a = drawn.drive_a;
    const RunResult loaded = run_cgadraw("Enter Enter C-F1 \"HOUSE\" Enter", again);
    ASSERT_EQ(loaded.exit_status, 0) << loaded.standard_error;
    EXPECT_EQ(loaded.pixel(160, 100), 3);  // the first part
    EXPECT_EQ(loaded.pixel(180, 100), 3);
    EXPECT_EQ(loaded.pixel(180, 120), 3);  // the continuation, drawn over it
}

// Three parts in three colours, lines in rows across the screen: the files load back as the
// picture that was drawn, pixel for pixel.
TEST(VectorFileRoundTrip, AThreePartDrawingLoadsBackAsDrawn) {
    std::string keys = "Enter Enter C-F9 Left*150 Up*80 F10";  // read-out off, from (10, 20)
    int lines = 0;
    auto draw_lines = [&](int count) {
        for (int i = 0; i < count; ++i, ++lines) {
            if (lines > 0 && lines % 290 == 0) keys += " Down*3";
            keys += (lines / 290) % 2 == 0 ? " Right F6" : " Left F6";
        }
    };
    // Each list holds 1,584 records of 15 characters; the record after them links.
    draw_lines(1583 + 1);
    keys += " \"HOUSE\" Enter F2";
    draw_lines(1583 + 1);  // the second link asks nothing
    keys += " F3";
    draw_lines(100);
    keys += " C-F2 F9";
    const RunResult drawn = run_cgadraw(keys);
    ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
    for (const char* name : {"HOUSE.PIC", "HOUSE.1IC", "HOUSE.2IC"})
        EXPECT_TRUE(fs::exists(drawn.drive_a / name)) << name;
    EXPECT_NE(as_text(read_file_bytes(drawn.drive_a / "HOUSE.1IC")).find("\"HOUSE.2IC\""),
              std::string::npos);

    RunOptions again;
    again.drive_a = drawn.drive_a;
    const RunResult loaded = run_cgadraw("Enter Enter C-F9 C-F1 \"HOUSE\" Enter", again);
    ASSERT_EQ(loaded.exit_status, 0) << loaded.standard_error;
    EXPECT_EQ(loaded.pixel(100, 20), 3);  // the first part is there
    EXPECT_TRUE(loaded.bsc == drawn.bsc);
}

}  // namespace
