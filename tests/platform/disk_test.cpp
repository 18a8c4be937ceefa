/*
 * Runs the disk layer against real temporary folders and checks both the fault codes it raises and
 * the bytes and names it leaves behind. DiskTest maps one folder as drive A and another as home;
 * tests act through the Disk or the file services and then look at the folder directly. Saves are
 * the main theme: data goes to a temporary file which replaces the old one at close, so a test
 * must close a file before it looks for the result. Write faults are injected by a byte allowance,
 * which makes the lengths of the texts matter.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "platform/disk_io.h"
#include "platform/dos_name.h"
#include "platform/pc_services.h"
#include "platform/save_journal.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// Turns a Fault into its code so that a test can compare it; 0 means the step finished. Other
// exceptions pass through and fail the test.
int fault_code(const std::function<void()>& step) {
    try {
        step();
    } catch (const Fault& fault) {
        return fault.code;
    }
    return 0;
}

// Sorted, as directory order is not fixed, and by bytes, so "TWO" comes before "one.pic". Hidden
// names are included, which is how a temporary file left behind shows up.
std::vector<std::string> folder_listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class DiskTest : public ::testing::Test {
  protected:
    // The members below are built before this body runs, in the order they are declared: the
    // folders exist when they are mapped, and host and machine exist when pc is given them. Moving
    // pc above them would break that.
    DiskTest() : pc(host, machine) {
        disk().map_drive('A', drive_a);
        disk().set_home({home});
    }
    Disk& disk() { return pc.files.disk(); }
    void write_a(const std::string& name, std::string_view content) {
        write_file_bytes(drive_a / name, bytes_of(content));
    }
    // Reads a whole file through number 1, so that number must be free: a test that still has it
    // open gets fault 55 here.
    std::vector<std::string> read_all_items(const std::string& name) {
        std::vector<std::string> items;
        disk().open(1, name, FileMode::input);
        while (!disk().end_of_file(1)) items.push_back(disk().read_item(1));
        disk().close(1);
        return items;
    }

    fs::path drive_a = make_temp_folder();
    fs::path home = make_temp_folder();
    HeadlessHost host{{}};
    Machine machine;
    PcServices pc;
};

TEST_F(DiskTest, NamesAreChecked83AndKeptInsideTheDrive) {
    struct Case {
        const char* name;
        int fault;
        const char* resolved;
    };
    // Fault 64 is a bad name and 71 a drive that is not ready. Valid names come back in upper
    // case, without the drive and without a trailing point. The limits are 8 and 3 characters:
    // 12345678.ABC just fits, while TOOLONGNA has nine and ABCD four.
    const Case cases[] = {
        {"A:one.pic", 0, "ONE.PIC"},
        {"a:ONE.PIC", 0, "ONE.PIC"},
        {"A:FONT.", 0, "FONT"},
        {"A:12345678.ABC", 0, "12345678.ABC"},
        {"A:$~_-!.{}", 0, "$~_-!.{}"},
        {"ONE.PIC", 0, "ONE.PIC"},  // no drive: the home folder
        {"A:", 64, ""},
        {"A:..", 64, ""},
        {"A:.", 64, ""},
        {"A:../X.PIC", 64, ""},
        {"A:SUB/X.PIC", 64, ""},
        {"A:\\X.PIC", 64, ""},
        {"/etc/passwd", 64, ""},
        {"A:TOOLONGNA.PIC", 64, ""},
        {"A:X.ABCD", 64, ""},
        {"A:X.Y.Z", 64, ""},
        {"A:.PIC", 64, ""},
        {"A:A B", 64, ""},
        {"A:X\tY", 64, ""},
        {"A:X\x01", 64, ""},
        {"A:*.PIC", 64, ""},
        {"A:X?", 64, ""},
        {"A:X:Y", 64, ""},
        {"1:X", 64, ""},
        {"B:X.PIC", 71, ""},  // not mapped: no disk in the drive
    };
    for (const auto& c : cases) {
        std::string resolved;
        EXPECT_EQ(fault_code([&] { resolved = disk().resolve(c.name).name; }), c.fault) << c.name;
        // After a fault the assignment in the lambda did not happen, so there is no name to
        // compare.
        if (c.fault == 0) {
            EXPECT_EQ(resolved, c.resolved) << c.name;
        }
    }
}

TEST_F(DiskTest, DriveWhoseFolderIsGoneIsNotReady) {
    // Mapping a folder that does not exist is accepted; the fault comes when the drive is used.
    disk().map_drive('C', drive_a / "missing");
    EXPECT_EQ(fault_code([&] { disk().open(1, "C:X", FileMode::output); }), 71);
    EXPECT_EQ(fault_code([&] { disk().match("C:*.*"); }), 71);
    // With no home folder set, a name without a drive has nowhere to go and gives the same fault.
    Disk no_home;
    EXPECT_EQ(fault_code([&] { no_home.open(1, "X", FileMode::output); }), 71);
}

TEST_F(DiskTest, NamesAreFoundWithoutRegardToCaseAndWrittenInUpperCase) {
    write_a("one.pic", "\"old\"\r\n");
    EXPECT_EQ(read_all_items("A:ONE.PIC"), std::vector<std::string>{"old"});

    disk().open(1, "A:One.Pic", FileMode::output);
    disk().write_item(1, "new");
    disk().close(1);
    // Opening for output and closing again is enough to create a file, even with nothing written.
    disk().open(2, "A:two", FileMode::output);
    disk().close(2);
    // The existing file was replaced under its own spelling; the new one is upper case.
    EXPECT_EQ(folder_listing(drive_a), (std::vector<std::string>{"TWO", "one.pic"}));
    EXPECT_EQ(read_all_items("A:one.pic"), std::vector<std::string>{"new"});
}

TEST_F(DiskTest, OutputIsWrittenIn128ByteRecordsEndingWith1A) {
    // An item of n characters takes n + 4 bytes (two quotes, CR, LF) and the end mark one more,
    // rounded up to 128. So 123 gives exactly 128, 124 gives 129 and needs 256, and 300 gives 305
    // and needs 384.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 128},   {1, 128},   {123, 128},
                                                         {124, 256}, {250, 256}, {300, 384}};
    for (const auto& [text_length, file_length] : cases) {
        const std::string text(text_length, 'x');
        disk().open(1, "A:R.PIC", FileMode::output);
        disk().write_item(1, text);
        disk().close(1);
        const auto bytes = read_file_bytes(drive_a / "R.PIC");
        ASSERT_EQ(bytes.size(), file_length) << text_length;
        const std::string line = "\"" + text + "\"\r\n";
        EXPECT_TRUE(std::equal(line.begin(), line.end(), bytes.begin())) << text_length;
        EXPECT_EQ(bytes[line.size()], 0x1A) << text_length;
    }
    // With no items at all, the end mark and filler still make one whole record.
    disk().open(1, "A:E", FileMode::output);
    disk().close(1);
    EXPECT_EQ(read_file_bytes(drive_a / "E").size(), 128u);
}

TEST_F(DiskTest, ItemsRoundTripWithCommasBlanksAndEmptyTexts) {
    // Leading and trailing blanks and commas survive because write_item puts each item in quotes;
    // unquoted, they would be trimmed and split as in the next test.
    const std::vector<std::string> items = {"    3 ] 160    100", "a,b,,c", "",
                                            "  lead and trail  ", "TEXT",   std::string(254, 'L')};
    disk().open(1, "A:T.PIC", FileMode::output);
    for (const auto& item : items) disk().write_item(1, item);
    disk().close(1);
    EXPECT_EQ(read_all_items("A:T.PIC"), items);
}

TEST_F(DiskTest, ReadItemSplitsAtCommasAndLineEndsAndStopsAt1A) {
    // Unquoted items lose the blanks around them, and a blank line gives no item. After a closing
    // quote the rest up to the comma is dropped, so "h"junk is h. A lone CR ends an item as CR LF
    // does, and 1A ends both the open quote of j and the file, so "after" is not read.
    write_a("MIX", "  abc , \"d,e\"  ,f  \r\n\r\n  g\n\"h\"junk,i\r\"j\x1A\"after\"");
    EXPECT_EQ(read_all_items("A:MIX"),
              (std::vector<std::string>{"abc", "d,e", "f", "g", "h", "i", "j"}));
    write_a("TAIL", "\"a\"\r\n\x1A\x1A\x1A garbage");
    disk().open(1, "A:TAIL", FileMode::input);
    EXPECT_EQ(disk().read_item(1), "a");
    // The end shows as soon as the last item is read: the line end is passed over and 1A comes
    // next, though bytes follow it. Reading on gives fault 62.
    EXPECT_TRUE(disk().end_of_file(1));
    EXPECT_EQ(fault_code([&] { disk().read_item(1); }), 62);
    disk().close(1);
    write_a("EMPTY", "");
    disk().open(1, "A:EMPTY", FileMode::input);
    EXPECT_TRUE(disk().end_of_file(1));
    EXPECT_EQ(fault_code([&] { disk().read_item(1); }), 62);
}

TEST_F(DiskTest, HugeItemsAreCutNotHeldWhole) {
    write_a("BIG", std::string(200000, 'x') + ",y");
    disk().open(1, "A:BIG", FileMode::input);
    // The item stops at 32768 characters and the other 167232 are skipped up to the comma, so the
    // next read gives "y" and not more of the x's.
    EXPECT_EQ(disk().read_item(1).size(), 32u * 1024);
    EXPECT_EQ(disk().read_item(1), "y");
    EXPECT_TRUE(disk().end_of_file(1));
}

// A file longer than one read block: each byte of a run of items falls on the block's edge
// once, and the items read the same.
TEST_F(DiskTest, ItemsReadTheSameWhereverABlockEnds) {
    const std::string items = "\"abc\"\r\nplain,\"x\"  ,\r\nend\r\n\"y\x1A\"z";
    // The items are 31 bytes long, so the padding runs from 65505, where their last byte is the
    // last of the first 65536, to 65537, where they start after that edge. The blanks in front are
    // skipped and don't change the items.
    for (std::size_t lead = 65536 - items.size(); lead <= 65537; ++lead) {
        write_a("EDGE", std::string(lead, ' ') + items);
        EXPECT_EQ(read_all_items("A:EDGE"),
                  (std::vector<std::string>{"abc", "plain", "x", "end", "y"}))
            << lead;
    }
}

// Bytes added to a file after it was opened and before they are reached are read too.
TEST_F(DiskTest, AFileThatGrewSinceItsOpenIsReadOn) {
    write_a("GROW.PIC", "\"one\"\r\n");
    disk().open(1, "A:GROW.PIC", FileMode::input);
    // The 70000 blanks put the third item beyond the first 65536 bytes, so it can't come from a
    // single block read at the start.
    const std::string more = "\"two\"\r\n" + std::string(70000, ' ') + "\"three\"\r\n";
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the first read.
    std::ofstream(drive_a / "GROW.PIC", std::ios::binary | std::ios::app) << more;
    EXPECT_EQ(disk().read_item(1), "one");
    EXPECT_EQ(disk().read_item(1), "two");
    EXPECT_EQ(disk().read_item(1), "three");
    EXPECT_TRUE(disk().end_of_file(1));
}

// A caller bounds an item to what it can hold: the rest of it is dropped, as if the item ended
// there, and the next read starts at the next item.
TEST_F(DiskTest, AnItemIsCutAtTheLengthTheCallerHolds) {
    write_a("LONG.PIC",
            "\"" + std::string(300, 'L') + "\"\r\n" + std::string(300, 'u') + "\r\n\"next\"\r\n");
    disk().open(1, "A:LONG.PIC", FileMode::input);
    // Of 300 characters 254 are kept and 46 dropped with the closing quote; the unquoted item is
    // cut the same way. With a limit of 2, "next" gives "ne", and its rest is passed over, so the
    // file is at its end.
    EXPECT_EQ(disk().read_item(1, 254), std::string(254, 'L'));
    EXPECT_EQ(disk().read_item(1, 100), std::string(100, 'u'));
    EXPECT_EQ(disk().read_item(1, 2), "ne");
    EXPECT_TRUE(disk().end_of_file(1));
}

TEST_F(DiskTest, GarbageFilesAlwaysReachTheirEnd) {
    // Every read takes at least one byte, so a file of n bytes gives at most n items.
    std::uint32_t seed = 12345;
    for (std::size_t size : {1u, 2u, 17u, 500u, 4096u}) {
        std::string garbage;
        for (std::size_t i = 0; i < size; ++i) {
            // Unsigned arithmetic wraps, and the fixed seed gives the same bytes in every run, so
            // a failure can be repeated. The top byte is used because the low bits of such a
            // generator repeat after a short period.
            seed = seed * 1103515245u + 12345u;
            garbage += static_cast<char>(seed >> 24);
        }
        write_a("JUNK", garbage);
        disk().open(1, "A:JUNK", FileMode::input);
        std::size_t reads = 0;
        // The bound on reads stops a reader that makes no progress: the loop ends at size + 1
        // reads and the check below fails, where otherwise the test would hang.
        while (!disk().end_of_file(1) && reads <= size) {
            const int fault = fault_code([&] { disk().read_item(1); });
            EXPECT_TRUE(fault == 0 || fault == 62) << fault;
            ++reads;
        }
        EXPECT_LE(reads, size);
        disk().close(1);
        // The same bytes are tried as a screen image: 54 is the fault for a file that does not
        // begin like one, 62 for one that ends too soon.
        const int image_fault = fault_code([&] { pc.files.load_screen_image("A:JUNK", 0); });
        EXPECT_TRUE(image_fault == 54 || image_fault == 62 || image_fault == 0) << image_fault;
    }
}

TEST_F(DiskTest, FileNumberAndModeFaults) {
    write_a("IN", "\"x\"\r\n");
    // File numbers run from 1 to 3. Outside them, or with no file open on the number, the fault is
    // 52; the exception is close, which does nothing then.
    EXPECT_EQ(fault_code([&] { disk().open(0, "A:IN", FileMode::input); }), 52);
    EXPECT_EQ(fault_code([&] { disk().open(4, "A:IN", FileMode::input); }), 52);
    EXPECT_EQ(fault_code([&] { disk().read_item(1); }), 52);
    EXPECT_EQ(fault_code([&] { disk().write_item(2, "x"); }), 52);
    EXPECT_EQ(fault_code([&] { disk().end_of_file(3); }), 52);
    EXPECT_EQ(fault_code([&] { disk().close(1); }), 0);  // not open: nothing happens
    EXPECT_EQ(fault_code([&] { disk().open(1, "A:MISSING", FileMode::input); }), 53);
    disk().open(1, "A:IN", FileMode::input);
    // Fault 55 has two causes: the number is already in use, or, in the next check, the file is
    // open under another number, found even when the name is spelled in other case.
    EXPECT_EQ(fault_code([&] { disk().open(1, "A:OTHER", FileMode::output); }), 55);
    EXPECT_EQ(fault_code([&] { disk().open(2, "A:in", FileMode::output); }), 55);
    // Fault 54 is the wrong direction: writing to a file opened for input, or reading one opened
    // for output.
    EXPECT_EQ(fault_code([&] { disk().write_item(1, "x"); }), 54);
    disk().open(2, "A:OUT", FileMode::output);
    EXPECT_EQ(fault_code([&] { disk().read_item(2); }), 54);
    // The output stands under its temporary name until it is closed, so OUT can't be found yet.
    EXPECT_EQ(fault_code([&] { disk().open(3, "A:OUT", FileMode::input); }), 53);  // not there yet
    // Frees number 1, which read_all_items needs.
    disk().close_all();
    EXPECT_EQ(read_all_items("A:IN"), std::vector<std::string>{"x"});
}

TEST_F(DiskTest, FailedSaveLeavesTheOldFileByteIdentical) {
    const std::string old_content = "\"old picture\"\r\n\x1A" + std::string(111, '\0');
    write_a("KEEP.PIC", old_content);
    // The pair is the fault to raise and the number of bytes that may be written before it.
    // "first" takes 9 of the 20, and "second item" needs 11 + 4 = 15 more, which is too many.
    disk().inject_write_fault({61, 20});
    disk().open(1, "A:KEEP.PIC", FileMode::output);
    disk().write_item(1, "first");  // 9 bytes
    EXPECT_EQ(fault_code([&] { disk().write_item(1, "second item"); }), 61);
    // This one would need only 9 bytes, 18 in all, but a file that has failed stays failed: taking
    // it would leave a file with an item missing in the middle.
    EXPECT_EQ(fault_code([&] { disk().write_item(1, "third"); }), 61);
    // Closing after a failed write raises nothing; it drops the temporary file.
    disk().close(1);
    EXPECT_EQ(read_file_bytes(drive_a / "KEEP.PIC"), bytes_of(old_content));
    EXPECT_EQ(folder_listing(drive_a), std::vector<std::string>{"KEEP.PIC"});  // no leftovers

    // The end mark and filler written at close count too.
    disk().inject_write_fault({70, 9});
    disk().open(1, "A:KEEP.PIC", FileMode::output);
    disk().write_item(1, "first");
    EXPECT_EQ(fault_code([&] { disk().close(1); }), 70);
    EXPECT_EQ(read_file_bytes(drive_a / "KEEP.PIC"), bytes_of(old_content));

    // An empty setting lifts the fault; otherwise it would stay in force for the saves that
    // follow.
    disk().inject_write_fault({});
    disk().open(1, "A:KEEP.PIC", FileMode::output);
    disk().write_item(1, "first");
    disk().close(1);
    EXPECT_EQ(read_all_items("A:KEEP.PIC"), std::vector<std::string>{"first"});
}

TEST_F(DiskTest, AnUnclosedSaveIsDiscardedWhenTheDiskGoes) {
    write_a("KEEP.PIC", "\"old\"\r\n");
    {
        // A second Disk on the same folder, destroyed at the end of the block with its file still
        // open. That must count as giving up the save, not as closing it.
        Disk other;
        other.map_drive('A', drive_a);
        other.open(1, "A:KEEP.PIC", FileMode::output);
        other.write_item(1, "half");
    }
    EXPECT_EQ(folder_listing(drive_a), std::vector<std::string>{"KEEP.PIC"});
    EXPECT_EQ(read_all_items("A:KEEP.PIC"), std::vector<std::string>{"old"});
}

// Files that change together, a drawing and the file that continues it: each is on the disk
// before either replaces its old file, and a fault in either leaves both old files.
TEST_F(DiskTest, FilesClosedTogetherReplaceTheirOldFilesTogether) {
    write_a("TWO.PIC", "\"old first\"\r\n");
    write_a("TWO.1IC", "\"old second\"\r\n");
    // Both files are open at once and closed by one call. Closing them one by one would put the
    // first in place before the second is known to be complete.
    auto write_both = [&] {
        disk().open(1, "A:TWO.PIC", FileMode::output);
        disk().open(2, "A:TWO.1IC", FileMode::output);
        try {
            disk().write_item(1, "new first");
            disk().write_item(2, "new second");
        } catch (const Fault&) {
            // Both numbers must be freed here, or the next round would fail with 55 on opening. As
            // one write has failed, this call replaces neither file.
            disk().close_all();  // after a failed write: both are dropped
            throw;
        }
        disk().close_all();
    };
    // Each fault strikes in the second file: its item, then its end mark.
    for (std::size_t room : {15u, 128u + 5u}) {
        disk().inject_write_fault({61, room});
        EXPECT_EQ(fault_code(write_both), 61) << room;
        EXPECT_EQ(read_all_items("A:TWO.PIC"), std::vector<std::string>{"old first"}) << room;
        EXPECT_EQ(read_all_items("A:TWO.1IC"), std::vector<std::string>{"old second"}) << room;
        EXPECT_EQ(folder_listing(drive_a), (std::vector<std::string>{"TWO.1IC", "TWO.PIC"}));
    }
    disk().inject_write_fault({});
    write_both();
    EXPECT_EQ(read_all_items("A:TWO.PIC"), std::vector<std::string>{"new first"});
    EXPECT_EQ(read_all_items("A:TWO.1IC"), std::vector<std::string>{"new second"});
}

// What a save killed part-way left behind (its temporary file, named like no 8.3 file) is
// removed when the drive is first used; a save still writing holds its file and keeps it, and
// hidden files the program did not name so stay, however alike.
TEST_F(DiskTest, LeftoversOfKilledSavesGoWhenTheDriveIsFirstUsed) {
    // The first three names are the ones to go: a leading point, the file's name, ".cgadraw-" and
    // six letters or digits, with or without ".old" after them. Of the near misses, 12345 is one
    // short, 1234-6 has a hyphen and part012345 lacks the word.
    write_a(".ONE.PIC.cgadraw-Ab3xYz", "half a drawing");
    write_a(".TWO.BSC.cgadraw-000000", "half an image");
    write_a(".TWO.BSC.cgadraw-000001.old", "an old part kept");
    write_a(".LIVE.PIC.cgadraw-QQQQQQ", "being written");
    write_a(".hidden", "the user's own");
    write_a(".notes.part012345", "the user's own");
    write_a(".notes.cgadraw-12345", "the user's own");
    write_a(".notes.cgadraw-1234-6", "the user's own");
    write_a("KEEP.PIC", "\"x\"\r\n");
    const int live = ::open((drive_a / ".LIVE.PIC.cgadraw-QQQQQQ").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    // The lock belongs to this open descriptor, so the sweep, which opens the file for itself, is
    // refused even within the same process.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    // A new Disk, because the sweep happens at a drive's first use; the match below is that use.
    Disk fresh;
    fresh.map_drive('A', drive_a);
    EXPECT_EQ(fresh.match("A:*.PIC"), std::vector<std::string>{"KEEP.PIC"});
    ::close(live);
    EXPECT_EQ(
        folder_listing(drive_a),
        (std::vector<std::string>{".LIVE.PIC.cgadraw-QQQQQQ", ".hidden", ".notes.cgadraw-1234-6",
                                  ".notes.cgadraw-12345", ".notes.part012345", "KEEP.PIC"}));
}

// Another run's sweep that strikes between a temporary file's creation and its lock takes the
// file away: the save makes a new one, so what it writes is never lost to the sweep.
TEST_F(DiskTest, ASweepBeforeTheLockCostsTheSaveNothing) {
    // create_locked_file fills in the name it ends up with, so after the call pattern is the path
    // of the file that was made.
    std::string pattern = temporary_pattern(drive_a / "ONE.PIC");
    int sweeps = 0;
    // The function runs once for each attempt, after the file is made and before it is locked.
    // Only the first call sweeps, so the second attempt can succeed and sweeps ends at 2.
    const int fd = create_locked_file(pattern, [&] {
        if (sweeps++ == 0) clear_leftovers(drive_a);
    });
    EXPECT_EQ(sweeps, 2);  // the first file was swept, the second kept
    ASSERT_GE(fd, 0);
    struct stat held {
    }, named{};
    ASSERT_EQ(::fstat(fd, &held), 0);
    ASSERT_EQ(::lstat(pattern.c_str(), &named), 0) << "the file the save holds has no name";
    // A descriptor still works after its file's name is removed, so a valid fd proves little.
    // Equal inode numbers show that the name leads to the very file that is held.
    EXPECT_EQ(held.st_ino, named.st_ino);
    clear_leftovers(drive_a);  // held: the sweep leaves it
    EXPECT_EQ(folder_listing(drive_a), std::vector<std::string>{fs::path(pattern).filename()});
    ::close(fd);
}

// Links inside a drive's folder are files only while they lead to a file in that folder.
TEST_F(DiskTest, ALinkLeadingOutOfTheDriveIsNoFile) {
    const fs::path outside = make_temp_folder();
    write_file_bytes(outside / "SECRET.PIC", bytes_of("\"outside\"\r\n"));
    write_a("REAL.PIC", "\"inside\"\r\n");
    // Six links: two lead outside, one by a full path and one through "..", and two lead to a file
    // in the folder, again by full path and by relative name. The others lead to a folder and to a
    // file one level down.
    fs::create_symlink(outside / "SECRET.PIC", drive_a / "OUT.PIC");
    fs::create_symlink("../" + outside.filename().string() + "/SECRET.PIC", drive_a / "UP.PIC");
    fs::create_symlink(drive_a / "REAL.PIC", drive_a / "IN.PIC");
    fs::create_symlink("REAL.PIC", drive_a / "NEAR.PIC");
    fs::create_symlink(outside, drive_a / "DIR.PIC");
    // A folder inside the drive is not the drive: a link into it is no file either.
    fs::create_directory(drive_a / "SUB");
    write_a("SUB/DEEP.PIC", "\"deeper\"\r\n");
    fs::create_symlink("SUB/DEEP.PIC", drive_a / "DOWN.PIC");

    EXPECT_EQ(disk().match("A:*.PIC"),
              (std::vector<std::string>{"IN.PIC", "NEAR.PIC", "REAL.PIC"}));
    for (const char* name : {"A:OUT.PIC", "A:UP.PIC", "A:DIR.PIC", "A:DOWN.PIC"}) {
        // A link that does not count gives 53, the same as a missing name, whether it is opened,
        // read whole or deleted.
        EXPECT_EQ(fault_code([&] { disk().open(1, name, FileMode::input); }), 53) << name;
        EXPECT_EQ(fault_code([&] { disk().read_bytes(name, 100); }), 53) << name;
        EXPECT_EQ(fault_code([&] { pc.files.delete_file(name); }), 53) << name;
    }
    EXPECT_EQ(read_all_items("A:IN.PIC"), std::vector<std::string>{"inside"});
    EXPECT_EQ(read_all_items("A:NEAR.PIC"), std::vector<std::string>{"inside"});
    // The refused deletes must not have gone through the link to the file outside.
    EXPECT_EQ(read_file_bytes(outside / "SECRET.PIC"), bytes_of("\"outside\"\r\n"));
}

// What stands at a found file's name may change before it is opened: only a regular file
// inside the folder opens, and nothing at the name can make the open wait.
TEST_F(DiskTest, OnlyARegularFileInsideTheFolderOpens) {
    const fs::path outside = make_temp_folder();
    write_file_bytes(outside / "ELSEWHERE", bytes_of("x"));
    write_a("PLAIN.PIC", "\"plain\"\r\n");
    // Opening a FIFO for reading normally waits until someone opens it for writing, so a plain
    // open would hang on this name.
    ASSERT_EQ(::mkfifo((drive_a / "FIFO.PIC").c_str(), 0600), 0);
    fs::create_directory(drive_a / "FOLDER.PIC");
    fs::create_symlink(outside / "ELSEWHERE", drive_a / "LINK.PIC");
    struct Case {
        const char* name;
        int fault;
    };
    for (const Case& c : {Case{"PLAIN.PIC", 0}, Case{"FIFO.PIC", 53}, Case{"FOLDER.PIC", 53},
                          Case{"LINK.PIC", 53}, Case{"NONE.PIC", 53}}) {
        // launch::async forces a separate thread; a deferred task would not start until get, and
        // wait_for could not measure it. The folder is passed beside the path because the file has
        // to be inside it.
        auto opening = std::async(std::launch::async, [&] {
            return fault_code([&] { open_for_reading(drive_a / c.name, drive_a); });
        });
        if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << " blocked the open";
            // A writer frees a reader that waits on a FIFO.
            const int writer = ::open((drive_a / c.name).c_str(), O_WRONLY | O_NONBLOCK);
            // The opening has to be over before the writer closes and before the loop goes on, as
            // the future's destructor would wait for it too.
            opening.wait();
            ::close(writer);
            continue;
        }
        EXPECT_EQ(opening.get(), c.fault) << c.name;
    }
}

// A name with PC characters above 127 is kept on the host in their Unicode form, and the
// host name reads back as the same 8.3 name; a host name that is not UTF-8 keeps its bytes.
TEST_F(DiskTest, PcCharactersInNamesAreUnicodeOnTheHost) {
    const std::string name = "A:CAF\x82\x9C.PIC";  // é and £
    disk().open(1, name, FileMode::output);
    disk().write_item(1, "mine");
    disk().close(1);
    // Each of the two characters is one byte in the PC name and two in the host's UTF-8 name, so
    // the lengths differ; the 8.3 limit applies to the PC form.
    EXPECT_EQ(folder_listing(drive_a), std::vector<std::string>{"CAF\u00e9\u00a3.PIC"});
    EXPECT_EQ(disk().match("A:*.PIC"), std::vector<std::string>{"CAF\x82\x9C.PIC"});
    EXPECT_EQ(read_all_items(name), std::vector<std::string>{"mine"});
    disk().write_bytes("A:\xE1.BSC", bytes_of("image"));  // ß
    EXPECT_EQ(read_file_bytes(drive_a / "\u00df.BSC"), bytes_of("image"));

    // 0x82 alone is not valid UTF-8, so this host name can't be converted and is matched by its
    // raw byte.
    write_a("OLD\x82.PIC", "\"raw\"\r\n");
    EXPECT_EQ(read_all_items("A:OLD\x82.PIC"), std::vector<std::string>{"raw"});
    pc.files.delete_file(name);
    EXPECT_EQ(folder_listing(drive_a), (std::vector<std::string>{"OLD\x82.PIC", "\u00df.BSC"}));
}

// A host that keeps the drives elsewhere stores them when told: only once a change is
// complete (the file renamed into place, none of the temporary files left), never for a
// failed save or a file read.
TEST_F(DiskTest, CompletedChangesAreAnnouncedWithTheFolderAsItEnds) {
    std::vector<std::vector<std::string>> seen;
    // The listing is taken inside the callback, so a temporary file still present at that moment
    // would appear in seen.
    disk().on_files_changed([&] { seen.push_back(folder_listing(drive_a)); });
    disk().open(1, "A:ONE.PIC", FileMode::output);
    disk().write_item(1, "item");
    EXPECT_TRUE(seen.empty()) << "nothing while the file is being written";
    disk().close(1);
    disk().write_bytes("A:TWO.BSC", bytes_of("picture"));
    read_all_items("A:ONE.PIC");
    // Two bytes are too few for either save that follows, so both the whole-file write and the
    // item write fail, and neither may be announced, nor may the close after it.
    disk().inject_write_fault({61, 2});
    EXPECT_EQ(fault_code([&] { disk().write_bytes("A:BAD.BSC", bytes_of("picture")); }), 61);
    disk().open(1, "A:BAD.PIC", FileMode::output);
    EXPECT_EQ(fault_code([&] { disk().write_item(1, "long item"); }), 61);
    disk().close(1);
    disk().inject_write_fault({});
    // Deleting a file is a change too and is announced.
    disk().remove("A:ONE.PIC");
    // Files closed together are announced once, both in place.
    disk().open(1, "A:THREE.PIC", FileMode::output);
    disk().open(2, "A:THREE.1IC", FileMode::output);
    disk().close_all();
    // Four announcements for the whole sequence: two saves, one removal, and a single one for the
    // pair closed together. Reading ONE.PIC added none.
    const std::vector<std::vector<std::string>> expected = {
        {"ONE.PIC"}, {"ONE.PIC", "TWO.BSC"}, {"TWO.BSC"}, {"THREE.1IC", "THREE.PIC", "TWO.BSC"}};
    EXPECT_EQ(seen, expected);
}

TEST(DosPattern, WildcardsMatchAsOnDos) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.PIC", "ONE.PIC", true},   {"*.PIC", "ONE.BSC", false}, {"*.PIC", "PIC", false},
        {"FONT.*", "FONT.1", true},   {"FONT.*", "FONT", true},    {"FONT.*", "FONTS.1", false},
        {"?.PIC", "A.PIC", true},     {"?.PIC", "AB.PIC", false},  {"??.PIC", "A.PIC", true},
        {"*", "ONE", true},           {"*", "ONE.PIC", false},     {"*.*", "ONE", true},
        {"O*E.PIC", "OXX.PIC", true}, {"ONE.P?", "ONE.PI", true},  {"ONE.P?", "ONE.PIC", false},
    };
    for (const auto& c : cases) {
        // Both results are dereferenced unchecked, so each row needs a valid pattern and a valid
        // 8.3 name.
        EXPECT_EQ(dos_pattern_matches(*dos_pattern(c.pattern), *dos_name(c.name)), c.matches)
            << c.pattern << " " << c.name;
    }
    // Both forms are 12 characters wide, 8 for the name and 4 for the point and extension, so that
    // listings line up.
    EXPECT_EQ(listing_form("ONE.PIC"), "ONE     .PIC");
    EXPECT_EQ(listing_form("FONT"), "FONT        ");
}

TEST_F(DiskTest, MatchSortsSkipsForeignNamesAndMergesHomeFolders) {
    write_a("b.pic", "");
    write_a("A.PIC", "");
    write_a("long_name.pic", "");
    write_a(".hidden.pic", "");
    write_a("C.BSC", "");
    fs::create_directory(drive_a / "D.PIC");
    // long_name has nine characters and .hidden.pic is no 8.3 name, C.BSC has the wrong extension
    // and D.PIC is a folder. b.pic is reported in upper case.
    EXPECT_EQ(disk().match("A:*.PIC"), (std::vector<std::string>{"A.PIC", "B.PIC"}));
    EXPECT_EQ(disk().match("A:*.XYZ"), std::vector<std::string>{});
    EXPECT_EQ(fault_code([&] { disk().match("A:../*.*"); }), 64);

    const fs::path second = make_temp_folder();
    write_file_bytes(home / "FONT.1", bytes_of("first"));
    write_file_bytes(second / "FONT.1", bytes_of("second"));
    write_file_bytes(second / "font.2", bytes_of("x"));
    // The order of the home folders decides: FONT.1 is listed once and read from the first folder,
    // and FONT.2 is found in the second because the first lacks it.
    disk().set_home({home, second});
    EXPECT_EQ(disk().match("FONT.*"), (std::vector<std::string>{"FONT.1", "FONT.2"}));
    EXPECT_EQ(disk().read_bytes("FONT.1", 100), bytes_of("first"));
    EXPECT_EQ(disk().read_bytes("FONT.2", 100), bytes_of("x"));
}

TEST_F(DiskTest, DeleteRemovesOnlyAClosedExistingFile) {
    write_a("gone.pic", "x");
    write_a("OPEN.PIC", "x");
    disk().open(1, "A:OPEN.PIC", FileMode::input);
    EXPECT_EQ(fault_code([&] { pc.files.delete_file("A:OPEN.PIC"); }), 55);
    EXPECT_EQ(fault_code([&] { pc.files.delete_file("A:NOPE.PIC"); }), 53);
    // Patterns are refused as bad names, so one call can't delete several files.
    EXPECT_EQ(fault_code([&] { pc.files.delete_file("A:*.PIC"); }), 64);
    pc.files.delete_file("A:GONE.PIC");
    EXPECT_EQ(folder_listing(drive_a), std::vector<std::string>{"OPEN.PIC"});
}

// A file whose permissions allow no writing is kept as protected, even from a save that would
// replace it whole and even when the program runs as root.
TEST_F(DiskTest, AReadOnlyFileIsWriteProtected) {
    write_a("KEEP.PIC", "\"old\"\r\n");
    write_a("KEEP.BSC", "image");
    for (const char* name : {"KEEP.PIC", "KEEP.BSC"})
        fs::permissions(drive_a / name, fs::perms::owner_read | fs::perms::group_read);
    // The fault comes at open, before the user's work is written to a file that could not be put
    // in place.
    EXPECT_EQ(fault_code([&] { disk().open(1, "A:KEEP.PIC", FileMode::output); }), 70);
    // The lower-case name must lead to the same protected file, or the protection could be missed
    // by spelling.
    EXPECT_EQ(fault_code([&] { disk().write_bytes("A:keep.bsc", bytes_of("new")); }), 70);
    EXPECT_EQ(fault_code([&] { pc.files.delete_file("A:KEEP.PIC"); }), 70);
    EXPECT_EQ(read_all_items("A:KEEP.PIC"), std::vector<std::string>{"old"});  // reading works
    EXPECT_EQ(read_file_bytes(drive_a / "KEEP.BSC"), bytes_of("image"));
    EXPECT_EQ(folder_listing(drive_a), (std::vector<std::string>{"KEEP.BSC", "KEEP.PIC"}));

    // The owner's write permission alone is enough to lift the protection.
    fs::permissions(drive_a / "KEEP.PIC", fs::perms::owner_write, fs::perm_options::add);
    disk().open(1, "A:KEEP.PIC", FileMode::output);
    disk().write_item(1, "new");
    disk().close(1);
    EXPECT_EQ(read_all_items("A:KEEP.PIC"), std::vector<std::string>{"new"});
}

// A save replaces the file whole; the new one keeps the old one's permissions, so a private
// drawing does not become readable by others.
TEST_F(DiskTest, ASavedFileKeepsItsPermissions) {
    const auto private_file = fs::perms::owner_read | fs::perms::owner_write;
    // Two files because there are two ways to save: item by item with open and close, and whole
    // with write_bytes. Each has to carry the permissions over.
    for (const char* name : {"MINE.PIC", "MINE.BSC"}) {
        write_a(name, "old");
        fs::permissions(drive_a / name, private_file);
    }
    disk().open(1, "A:MINE.PIC", FileMode::output);
    disk().write_item(1, "new");
    disk().close(1);
    disk().write_bytes("A:MINE.BSC", bytes_of("new"));
    for (const char* name : {"MINE.PIC", "MINE.BSC"})
        EXPECT_EQ(fs::status(drive_a / name).permissions(), private_file) << name;
}

TEST_F(DiskTest, FileListIsLaidOutInColumnsAtTheTextCursor) {
    for (const char* name : {"A.PIC", "B.PIC", "C.PIC", "D", "E.PIC", "F.PIC", "G.PIC"})
        write_a(name, "");
    // Reads the characters back from display memory. A row is 160 bytes, 80 cells of character and
    // attribute, and rows and columns count from 1: row 2, column 3 is at 160 + 4 = 164.
    auto row_text = [&](int row, int length) {
        std::string text;
        for (int column = 1; column <= length; ++column)
            text +=
                static_cast<char>(pc.graphics.adapter().memory[(row - 1) * 160 + (column - 1) * 2]);
        return text;
    };
    pc.graphics.set_screen_mode(0);
    pc.files.list_files("A:*.*");
    // Each entry takes 12 characters and a blank, six to a row: 6 * 12 + 5 blanks = 77. The
    // seventh goes to row 2, and the cursor ends at the start of row 3.
    EXPECT_EQ(row_text(1, 77),
              "A       .PIC B       .PIC C       .PIC D            E       .PIC F       .PIC");
    EXPECT_EQ(row_text(2, 12), "G       .PIC");
    EXPECT_EQ(pc.text.text_row(), 3);
    EXPECT_EQ(pc.text.text_column(), 1);
    // A list with no match is fault 53, unlike match, which returns an empty list.
    EXPECT_EQ(fault_code([&] { pc.files.list_files("A:*.BSC"); }), 53);
}

class ScreenImageTest : public DiskTest {
  protected:
    // Sets the 320x200 mode and fills the picture, which lies in two banks of 8000 bytes at 0 and
    // 8192. The 192 bytes after each bank belong to no pixel and are not filled.
    void fill_memory(std::uint8_t value) {
        pc.graphics.set_screen_mode(1);
        // Every pixel value 1 gives the byte 0x55 in 320x200.
        pc.graphics.fill_box(0, 0, 319, 199, value);
    }
    // Builds an image file by hand. The length in the header and the number of data bytes are
    // separate, so a test can make a file that holds less or more than it promises. No end mark is
    // added.
    void write_image(const std::string& name, std::uint16_t length, std::size_t data_bytes,
                     std::uint8_t value, std::uint16_t stored_offset = 0) {
        std::vector<std::uint8_t> bytes(7 + data_bytes, value);
        // A mark byte, then segment, offset and length, each low byte first: segment 0xB800 is 00
        // B8, and an offset of 0x1234 is stored as 34 12.
        const std::uint8_t header[7] = {0xFD,
                                        0x00,
                                        0xB8,
                                        static_cast<std::uint8_t>(stored_offset & 0xFF),
                                        static_cast<std::uint8_t>(stored_offset >> 8),
                                        static_cast<std::uint8_t>(length & 0xFF),
                                        static_cast<std::uint8_t>(length >> 8)};
        std::copy(std::begin(header), std::end(header), bytes.begin());
        write_file_bytes(drive_a / name, bytes);
    }
    const DisplayMemory& memory() const { return pc.graphics.adapter().memory; }
    // Counts over from up to but not including to.
    std::size_t count_of(std::uint8_t value, std::size_t from, std::size_t to) const {
        return static_cast<std::size_t>(
            std::count(memory().begin() + from, memory().begin() + to, value));
    }
};

TEST_F(ScreenImageTest, SaveWritesHeaderBytesEndMarkAndWholeRecords) {
    pc.graphics.set_screen_mode(1);
    // Colour 3 in the first pixel sets the top two bits of the first byte, which gives the 0xC0
    // after the header.
    pc.graphics.plot(0, 0, 3);
    pc.files.save_screen_image("A:BLANK.BSC", 0, 16384);
    const auto bytes = read_file_bytes(drive_a / "BLANK.BSC");
    // 7 bytes of header, 16384 of data and the end mark make 16392, and the next multiple of 128
    // is 129 * 128 = 16512.
    ASSERT_EQ(bytes.size(), 16512u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40, 0xC0}));
    EXPECT_EQ(bytes[16391], 0x1A);
    // 16000 + 1000 is 17000, past the 16384 bytes of display memory: fault 5 and no save.
    EXPECT_EQ(fault_code([&] { pc.files.save_screen_image("A:X.BSC", 16000, 1000); }), 5);

    // A partial save records its own offset and length.
    pc.files.save_screen_image("A:PART.BSC", 0x2000, 100);
    const auto part = read_file_bytes(drive_a / "PART.BSC");
    // 7 + 100 + 1 = 108 bytes, filled up to one record, with the end mark at index 107.
    EXPECT_EQ(part.size(), 128u);
    EXPECT_EQ(std::vector<std::uint8_t>(part.begin(), part.begin() + 7),
              (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x20, 100, 0}));
    EXPECT_EQ(part[107], 0x1A);
}

TEST_F(ScreenImageTest, RoundTripAndFailedSaveKeepsTheOldImage) {
    fill_memory(1);
    pc.files.save_screen_image("A:ONE.BSC", 0, 16384);
    const auto saved = read_file_bytes(drive_a / "ONE.BSC");
    pc.graphics.clear_screen();
    pc.files.load_screen_image("A:one.bsc", 0);
    // Both banks are checked, as the even rows are in the first and the odd rows in the second.
    EXPECT_EQ(count_of(0x55, 0, 8000), 8000u);
    EXPECT_EQ(count_of(0x55, 8192, 16192), 8000u);

    pc.graphics.clear_screen();
    // Stops the save 4000 bytes in, well inside the data, so a save that wrote over the old file
    // directly would leave it damaged.
    pc.files.disk().inject_write_fault({61, 4000});
    EXPECT_EQ(fault_code([&] { pc.files.save_screen_image("A:ONE.BSC", 0, 16384); }), 61);
    EXPECT_EQ(read_file_bytes(drive_a / "ONE.BSC"), saved);
    EXPECT_EQ(folder_listing(drive_a), std::vector<std::string>{"ONE.BSC"});
}

TEST_F(ScreenImageTest, LoadFaultsAndPartialLoads) {
    write_a("TEXT.BSC", "not an image");
    write_a("EMPTY.BSC", "");
    write_a("SHORT.BSC", std::string_view("\xFD\x00\xB8", 3));
    write_image("HALF.BSC", 100, 50, 0xAA);
    write_image("HUNDRED.BSC", 100, 200, 0x11, 0x1234);  // stored offset is not used
    struct Case {
        const char* name;
        int fault;
        std::size_t changed;  // bytes from the load offset that took the file's value
    };
    // HALF promises 100 bytes and holds 50: those 50 are loaded before fault 62, so a failed load
    // can leave part of an image on the screen. HUNDRED holds 200 but takes only the 100 its
    // header states. TEXT and EMPTY lack the mark, and SHORT ends inside the header.
    const Case cases[] = {
        {"A:MISSING.BSC", 53, 0}, {"A:TEXT.BSC", 54, 0},  {"A:EMPTY.BSC", 54, 0},
        {"A:SHORT.BSC", 62, 0},   {"A:HALF.BSC", 62, 50}, {"A:HUNDRED.BSC", 0, 100},
    };
    for (const auto& c : cases) {
        pc.graphics.set_screen_mode(1);
        const int fault = fault_code([&] { pc.files.load_screen_image(c.name, 300); });
        EXPECT_EQ(fault, c.fault) << c.name;
        // Counting what is not zero works because the mode was set anew for this round, giving
        // blank memory, and the files' filler values are not zero.
        const std::size_t non_zero = 16384 - count_of(0, 0, 16384);
        EXPECT_EQ(non_zero, c.changed) << c.name;
        // Nothing before the load offset of 300 may change, which also shows that the 0x1234
        // stored in HUNDRED was not used.
        EXPECT_EQ(count_of(0, 0, 300), 300u) << c.name;
    }
}

TEST_F(ScreenImageTest, LengthPastTheEndOfDisplayMemoryIsDropped) {
    write_image("BIG.BSC", 0xFFFF, 0xFFFF, 0x77);
    pc.graphics.set_screen_mode(1);
    pc.files.load_screen_image("A:BIG.BSC", 16000);
    // Of the 65535 bytes only 16384 - 16000 = 384 fit; the rest must neither be written past the
    // end nor wrap round to the start, and no fault is raised.
    EXPECT_EQ(count_of(0x77, 16000, 16384), 384u);
    EXPECT_EQ(count_of(0, 0, 16000), 16000u);
}

TEST_F(DiskTest, EndProgramClosesFilesAndReturnsToTextMode) {
    pc.graphics.set_screen_mode(1);
    disk().open(1, "A:DONE.PIC", FileMode::output);
    disk().write_item(1, "kept");
    // end_program leaves by throwing ProgramEnded and does not return. The file still open is
    // closed as a finished save first, unlike one whose Disk is destroyed, which is dropped.
    EXPECT_THROW(pc.files.end_program(), ProgramEnded);
    EXPECT_EQ(pc.graphics.screen_mode(), 0);
    EXPECT_EQ(read_all_items("A:DONE.PIC"), std::vector<std::string>{"kept"});
}

}  // namespace
