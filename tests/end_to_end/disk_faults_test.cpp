// Faults on the disk in the middle of saving and loading: each is reported, the file that
// was there stays byte for byte, the session's lists and picture are as they were, and the
// same step succeeds once the fault is gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "dispatch/dispatch.h"
#include "host/headless_host.h"
#include "host/key_script.h"
#include "support/graphics_text.h"
#include "support/run_cgadraw.h"
#include "support/started_program.h"

namespace fs = std::filesystem;

namespace {

// Keys from a queue; the screen is kept each time the program asks for a key, so that a
// report shown while it waited can be read afterwards.
class SnapshotHost : public QueuedKeysHost {
  public:
    std::optional<std::string> poll_key(const Adapter& adapter) override {
        screens.push_back(adapter.memory);
        return QueuedKeysHost::poll_key(adapter);
    }

    std::vector<DisplayMemory> screens;
};

struct DiskProgram {
    SnapshotHost host;
    Machine machine;
    Program program{host, machine};
    PcServices& pc = program.pc;
    Session& s = program.session;
    fs::path drive;

    explicit DiskProgram(fs::path folder = make_temp_folder()) : drive(std::move(folder)) {
        pc.files.disk().set_home({CGADRAW_DATA_DIR});
        pc.files.disk().map_drive('A', drive);
        host.keys = {"\r", "\r"};
        try {
            start_up(program);
        } catch (const RunEnded&) {
        }
    }
    // Runs main-loop passes until the keys of the script are read.
    void press(const std::string& script) {
        for (std::string& key : parse_key_script(script)) host.keys.push_back(std::move(key));
        host.screens.clear();
        while (!host.keys.empty()) main_loop_pass(program);
    }
    // True when some screen since the last press was a text screen holding `text`.
    bool showed_text_screen(const std::string& text) const {
        for (const DisplayMemory& screen : host.screens) {
            std::string characters;
            for (std::size_t i = 0; i < 4000; i += 2) characters += static_cast<char>(screen[i]);
            if (characters.find(text) != std::string::npos) return true;
        }
        return false;
    }
    const DisplayMemory& memory() const { return pc.graphics.adapter().memory; }
    // True when some screen since the last press showed `text` at the text position.
    bool showed(int row, int column, const std::string& text) const {
        HeadlessHost blank({});
        Machine reference_machine;
        PcServices reference{blank, reference_machine};
        reference.graphics.set_screen_mode(pc.graphics.screen_mode());
        reference.text.locate(row, column);
        reference.text.print_text(text);
        const int cell_bytes = pc.graphics.screen_mode() == 2 ? 1 : 2;
        for (const DisplayMemory& screen : host.screens) {
            bool same = true;
            for (int y = (row - 1) * 8; same && y < row * 8; ++y) {
                const int line = (y & 1) * 0x2000 + (y >> 1) * 80 + (column - 1) * cell_bytes;
                for (int i = 0; same && i < cell_bytes * static_cast<int>(text.size()); ++i)
                    same = screen[line + i] == reference.graphics.adapter().memory[line + i];
            }
            if (same) return true;
        }
        return false;
    }
};

struct Lists {
    std::array<std::string, 101> commands;
    TextList texts;
};
Lists lists_of(const Session& s) {
    return {s.lists.command_list, s.lists.text_list};
}
// The elements that differ, "" when none does.
std::string changes(const Lists& before, const Session& s) {
    std::string out;
    for (std::size_t i = 0; i < before.commands.size(); ++i) {
        if (before.commands[i] != s.lists.command_list[i])
            out += "element " + std::to_string(i) + ": \"" + before.commands[i] + "\" now \"" +
                   s.lists.command_list[i] + "\"\n";
    }
    for (std::size_t i = 0; i < before.texts.size(); ++i) {
        if (before.texts[i] != s.lists.text_list[i])
            out += "text " + std::to_string(i) + " changed\n";
    }
    return out;
}

constexpr const char* drawing = "F10 \"6\"*4 F6 \"2\"*3 F6 F7 Right*2 Enter ";
constexpr const char* more_drawing = "\"4\"*2 F6 S-F5 Right*3 Up Enter ";

struct PartWayFault {
    const char* what;
    const char* save;  // the keys of the save
    const char* file;  // the file it writes on A:
};

class DiskFullPartWay : public testing::TestWithParam<PartWayFault> {};

TEST_P(DiskFullPartWay, KeepsTheOldFileAndTheSessionThenSavesOnceThereIsRoom) {
    const PartWayFault& c = GetParam();
    DiskProgram faulty, twin;
    for (DiskProgram* run : {&faulty, &twin})
        run->press(std::string(drawing) + c.save + more_drawing);
    const std::vector<std::uint8_t> old_file = read_file_bytes(faulty.drive / c.file);
    ASSERT_FALSE(old_file.empty());
    const Lists lists = lists_of(faulty.s);

    faulty.pc.files.disk().inject_write_fault({61, 40});
    faulty.press(std::string(c.save) + "Enter");  // the key the report waits for
    twin.press(std::string(c.save) + "Enter");
    EXPECT_TRUE(faulty.showed(8, 12, "Disk full."));
    EXPECT_EQ(read_file_bytes(faulty.drive / c.file), old_file);
    EXPECT_EQ(changes(lists, faulty.s), "");
    EXPECT_EQ(faulty.memory(), twin.memory());
    EXPECT_EQ(std::distance(fs::directory_iterator(faulty.drive), {}), 1)
        << "a partial file was left";

    faulty.pc.files.disk().inject_write_fault({});
    faulty.press(c.save);
    EXPECT_FALSE(faulty.showed(8, 12, "Disk full."));
    EXPECT_EQ(read_file_bytes(faulty.drive / c.file), read_file_bytes(twin.drive / c.file));
    EXPECT_NE(read_file_bytes(faulty.drive / c.file), old_file);
}

INSTANTIATE_TEST_SUITE_P(Saves, DiskFullPartWay,
                         testing::Values(PartWayFault{"vector", "C-F2 \"OLD\" Enter ", "OLD.PIC"},
                                         PartWayFault{"screen", "C-F7 \"OLD\" Enter ", "OLD.BSC"},
                                         PartWayFault{"plotter", "S-F6 \"OLD\" Enter ", "OLD.PLT"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A list filled to its last element: the next record links to a new file.
void fill_list(Session& s) {
    std::string element;
    while (element.size() + 15 < 254) element += "L    100    100";
    element += std::string(254 - element.size(), ']');  // colour records: no room for one more
    for (std::size_t i = 1; i < 99; ++i) s.lists.command_list[i] = element;
    s.lists.command_index = 98;
}

TEST(DiskFullInALink, KeepsTheFullListAndLinksOnceThereIsRoom) {
    DiskProgram faulty, twin;
    for (DiskProgram* run : {&faulty, &twin}) {
        run->press(std::string(drawing) + "C-F2 \"PART\" Enter ");
        fill_list(run->s);
    }
    const std::vector<std::uint8_t> old_file = read_file_bytes(faulty.drive / "PART.PIC");
    const Lists lists = lists_of(faulty.s);

    // The colour key records a letter, which no longer fits: the link asks for a name.
    faulty.pc.files.disk().inject_write_fault({61, 2000});
    faulty.press("F2 \"PART\" Enter Enter");
    twin.press("F2 \"PART\" Enter Enter");
    EXPECT_TRUE(faulty.showed(8, 12, "Disk full."));
    EXPECT_EQ(read_file_bytes(faulty.drive / "PART.PIC"), old_file);
    EXPECT_EQ(changes(lists, faulty.s), "");
    EXPECT_EQ(faulty.s.lists.link_count, 0);
    EXPECT_EQ(faulty.memory(), twin.memory());
    ASSERT_EQ(twin.s.lists.command_list[0].substr(4), "]");  // the twin went on in a new list
    ASSERT_NE(read_file_bytes(twin.drive / "PART.PIC"), old_file);

    faulty.pc.files.disk().inject_write_fault({});
    faulty.press("F2 \"PART\" Enter");
    EXPECT_EQ(read_file_bytes(faulty.drive / "PART.PIC"), read_file_bytes(twin.drive / "PART.PIC"));
    EXPECT_EQ(faulty.s.lists.command_list[0].substr(4), "]");
    EXPECT_EQ(faulty.s.lists.link_count, 1);
}

// A real full disk: a small file system of its own (a user and mount namespace, which needs no
// root), holding an old drawing and a filler that takes the rest of the room. Saving over the
// drawing needs room for the new file beside the old one, so the save is refused.
TEST(RealFullDisk, ASaveWithoutRoomForTheNewFileKeepsTheOldOne) {
    if (std::system("unshare -r -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "no user namespaces here; the disk's test switch covers disk full";
    const std::string start = "Enter Enter ";
    const RunResult first = run_cgadraw(start + drawing + "C-F2 \"OLD\" Enter");
    const std::vector<std::uint8_t> old_file = read_file_bytes(first.drive_a / "OLD.PIC");
    ASSERT_FALSE(old_file.empty());
    const fs::path out = make_temp_folder();
    RunOptions options;
    options.drive_a = make_temp_folder();
    // $0 is the drive folder: a 64 KB file system is mounted on it inside the namespace, and
    // what the run leaves there is copied out afterwards.
    options.command_prefix =
        "unshare -r -m sh -c 'mount -t tmpfs -o size=64k tmpfs \"$0\" && "
        "cp \"$1\" \"$0\"/OLD.PIC && "
        "{ dd if=/dev/zero of=\"$0\"/FILLER bs=4096 2>/dev/null; true; } && shift && \"$@\"; "
        "status=$?; cp -a \"$0\"/. \"" +
        out.string() + "\"/; exit $status' " + options.drive_a.string() + " " +
        (first.drive_a / "OLD.PIC").string();
    const RunResult full =
        run_cgadraw(start + drawing + more_drawing + "C-F2 \"OLD\" Enter", options);
    ASSERT_EQ(full.exit_status, 0) << full.standard_error;
    EXPECT_TRUE(shows_text(full, 1, 8, 12, "Disk full."));
    EXPECT_EQ(read_file_bytes(out / "OLD.PIC"), old_file);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"FILLER", "OLD.PIC"}));  // no temporary file
}

// A drive folder that refuses writing: permissions for a user; root writes anyway, so there
// the disk's own write-protect fault stands in for them.
TEST(WriteProtectedFolder, IsReportedAndTheSaveSucceedsOnceWritable) {
    DiskProgram faulty, twin;
    for (DiskProgram* run : {&faulty, &twin})
        run->press(std::string(drawing) + "C-F2 \"OLD\" Enter ");
    const std::vector<std::uint8_t> old_file = read_file_bytes(faulty.drive / "OLD.PIC");
    faulty.press(more_drawing);
    twin.press(more_drawing);
    const Lists lists = lists_of(faulty.s);

    fs::permissions(faulty.drive,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (geteuid() == 0) faulty.pc.files.disk().inject_write_fault({70, 0});
    faulty.press("C-F2 \"OLD\" Enter Enter");
    twin.press("C-F2 \"OLD\" Enter");
    EXPECT_TRUE(faulty.showed(8, 7, "Disk write protected."));
    EXPECT_EQ(read_file_bytes(faulty.drive / "OLD.PIC"), old_file);
    EXPECT_EQ(changes(lists, faulty.s), "");
    EXPECT_EQ(faulty.memory(), twin.memory());

    fs::permissions(faulty.drive, fs::perms::owner_write, fs::perm_options::add);
    faulty.pc.files.disk().inject_write_fault({});
    faulty.press("C-F2 \"OLD\" Enter");
    EXPECT_EQ(read_file_bytes(faulty.drive / "OLD.PIC"), read_file_bytes(twin.drive / "OLD.PIC"));
}

TEST(VanishedFile, ListedThenGoneIsNotFoundAndTheSessionStays) {
    DiskProgram run;
    run.press(std::string(drawing) + "C-F2 \"GONE\" Enter " + more_drawing);
    const Lists lists = lists_of(run.s);
    run.press("S-F10 Enter");
    ASSERT_TRUE(run.showed_text_screen("GONE"));
    const DisplayMemory listed = run.memory();
    fs::remove(run.drive / "GONE.PIC");

    run.press("C-F1 \"GONE\" Enter Enter");
    EXPECT_TRUE(run.showed(8, 10, "File not found."));
    EXPECT_EQ(changes(lists, run.s), "");
    EXPECT_EQ(run.memory(), listed);
    EXPECT_EQ(run.s.lists.vector_file_name, "A:GONE.PIC");  // the name of the drawing in hand stays

    run.press("C-F2 \"GONE\" Enter");
    EXPECT_TRUE(fs::exists(run.drive / "GONE.PIC"));
}

TEST(MissingDriveFolder, IsReportedAndTheSaveSucceedsOnceTheFolderExists) {
    DiskProgram run;
    const fs::path missing = make_temp_folder() / "not-there";
    run.pc.files.disk().map_drive('B', missing);
    run.press(std::string(drawing) + "C-F2 \"LOST\" Enter C-F8 \"B\" Enter");
    const Lists lists = lists_of(run.s);
    const DisplayMemory before = run.memory();

    run.press("C-F2 \"LOST\" Enter Enter");
    EXPECT_TRUE(run.showed(8, 10, "Disk not ready."));
    EXPECT_EQ(changes(lists, run.s), "");
    EXPECT_EQ(run.memory(), before);
    EXPECT_FALSE(fs::exists(missing));

    fs::create_directory(missing);
    run.press("C-F2 \"LOST\" Enter");
    EXPECT_TRUE(fs::exists(missing / "LOST.PIC"));
}

}  // namespace
