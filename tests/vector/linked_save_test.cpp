// A linked save writes two parts as one unit: a kill or a failure at any step of it leaves
// either both new parts or both old ones, byte for byte, and the drive loads either whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "player/player.h"
#include "vector/vector.h"
#include "vector_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string deformation = "1 160    100    0      0      0      1   1   ";

// An older drawing's two parts, which the new link replaces.
// A list whose element 100 names the part that continues it.
std::string linking_part(const std::string& list, const std::string& next) {
    std::vector<std::string> lines(100);
    lines[0] = list;
    lines.push_back(next);
    lines.push_back(deformation);
    lines.push_back("TEXT");
    return file_text(lines);
}

const std::string old_first = linking_part(" 8 0`", "AB.1IC");
const std::string old_second = file_text({"    " + rec(".", {1, 2}), deformation, "TEXT"});

struct Parts {
    std::string first, second;
    bool operator==(const Parts&) const = default;
};

Parts parts_in(const Files& f) {
    return {f.file("AB.PIC"), f.file("AB.1IC")};
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A full list about to link over the older drawing, the name "AB" typed for it.
struct OverOldDrawing : Linking {
    explicit OverOldDrawing(const std::string& keys = "\"AB\" Enter") : Linking(keys) {
        put("AB.PIC", old_first);
        put("AB.1IC", old_second);
        fill();
    }
    // The drive as the next run finds it: its first use finishes what a save left.
    void next_use() const {
        Disk fresh;
        fresh.map_drive('A', folder);
        fresh.match("A:*.*");
    }
};

// The steps of one link, by name, in order.
std::vector<std::string> steps_of_a_link() {
    OverOldDrawing f;
    std::vector<std::string> steps;
    f.pc.files.disk().on_write_step([&](std::string_view step) { steps.emplace_back(step); });
    f.record_plot();
    return steps;
}

TEST(LinkedSave, AKillAtAnyStepLeavesBothPartsOfOneSave) {
    const std::vector<std::string> steps = steps_of_a_link();
    std::map<std::string, int> kinds;
    for (const std::string& step : steps) kinds[step] += 1;
    // Each line and each end of both parts, their flushes, the old files kept, the journal,
    // both renames and the journal's end.
    EXPECT_EQ(kinds["rename"], 2);
    EXPECT_EQ(kinds["keep old"], 2);
    EXPECT_EQ(kinds["journal"], 1);
    EXPECT_EQ(kinds["flush"], 3);
    EXPECT_EQ(kinds["journal done"], 1);

    OverOldDrawing finished;
    finished.record_plot();
    const Parts new_parts = parts_in(finished);
    ASSERT_NE(new_parts.first, old_first);

    int old_states = 0, new_states = 0;
    for (std::size_t kill_at = 0; kill_at < steps.size(); ++kill_at) {
        OverOldDrawing f;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::size_t step = 0;
            // As a kill would: nothing after this step runs, no destructor, no flush.
            f.pc.files.disk().on_write_step([&](std::string_view) {
                if (step++ == kill_at) ::_exit(0);
            });
            f.record_plot();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << steps[kill_at];
        f.next_use();
        const Parts found = parts_in(f);
        const bool old_parts = found == Parts{old_first, old_second};
        EXPECT_TRUE(old_parts || found == new_parts)
            << "killed before " << steps[kill_at] << " " << kill_at;
        (old_parts ? old_states : new_states) += 1;
        EXPECT_EQ(names_in(f.folder), (std::set<std::string>{"AB.1IC", "AB.PIC"})) << kill_at;
    }
    // The unit turns from old to new at one step: the journal on the disk.
    EXPECT_GT(old_states, 0);
    EXPECT_GT(new_states, 0);

    // Either state loads whole: the old drawing's continuation, or the new empty one.
    for (const Parts& state : {Parts{old_first, old_second}, new_parts}) {
        Files reload;
        reload.put("AB.PIC", state.first);
        reload.put("AB.1IC", state.second);
        load_vector_chain(reload.program, "A:AB.PIC");
        EXPECT_EQ(reload.s().lists.vector_file_name, "A:AB.1IC");
        EXPECT_EQ(reload.s().lists.link_count, 1);
        EXPECT_EQ(reload.s().lists.command_list[0],
                  state.second == old_second ? "    " + rec(".", {1, 2}) : "    ");
    }
}

// A step that fails (a rename refused, a flush that reports an error) undoes the parts
// renamed before it: every old part stays, the list stays full, the fault is reported.
TEST(LinkedSave, AFailureAtAnyStepLeavesEveryOldPart) {
    const std::vector<std::string> steps = steps_of_a_link();
    for (std::size_t fail_at = 0; fail_at < steps.size(); ++fail_at) {
        if (steps[fail_at] == "journal done") continue;  // past the last rename: saved
        OverOldDrawing f("\"AB\" Enter Enter");
        std::size_t step = 0;
        f.pc.files.disk().on_write_step([&](std::string_view) {
            if (step++ == fail_at) throw Fault{fault_media_error, 0};
        });
        f.record_plot();
        EXPECT_EQ(parts_in(f), (Parts{old_first, old_second})) << steps[fail_at] << " " << fail_at;
        EXPECT_EQ(names_in(f.folder), (std::set<std::string>{"AB.1IC", "AB.PIC"})) << fail_at;
        EXPECT_EQ(f.s().trap.trapped_fault, fault_media_error);
        EXPECT_EQ(f.s().lists.link_count, 0);
        EXPECT_EQ(f.s().lists.command_list[98], std::string(250, ']'));
    }
}

// A folder or a read-only file where a part goes: nothing is replaced, and the report says
// the disk is write protected.
TEST(LinkedSave, AFolderOrReadOnlyFileInPlaceOfAPartLeavesEveryOldPart) {
    for (const char* part : {"AB.PIC", "AB.1IC"}) {
        for (const bool folder : {true, false}) {
            OverOldDrawing f;
            const fs::path blocked = f.folder / part;
            fs::remove(blocked);
            if (folder) {
                fs::create_directory(blocked);
            } else {
                f.put(part, "read only");
                ::chmod(blocked.c_str(), 0444);
            }
            run_until_keys_end(f.program, [&](Program&) { f.record_plot(); });
            const std::string label = std::string(part) + (folder ? " folder" : " read-only");
            EXPECT_TRUE(shows_text(f.pc, 8, 7, "Disk write protected.")) << label;
            EXPECT_EQ(f.s().trap.trapped_fault, fault_write_protect) << label;
            const std::string other = std::string(part) == "AB.PIC" ? "AB.1IC" : "AB.PIC";
            EXPECT_EQ(f.file(other), other == "AB.PIC" ? old_first : old_second) << label;
            EXPECT_EQ(fs::is_directory(blocked), folder) << label;
            if (!folder) {
                EXPECT_EQ(f.file(part), "read only") << label;
            }
            EXPECT_EQ(names_in(f.folder).size(), 2u) << label;
        }
    }
}

// The 1000th link would need a four-digit part number: it is refused, every part stays as it
// was, and the full list stays in memory.
TEST(LinkedSave, TheThousandthLinkIsRefused) {
    Linking f;
    const std::map<std::string, std::string> parts = {
        {"DRAW.PIC", linking_part(" 8 0`", "DRAW.1IC")},
        {"DRAW.100", linking_part("    " + rec(".", {100, 100}), "DRAW.101")},
        {"DRAW.998", linking_part("    " + rec(".", {9, 98}), "DRAW.999")},
        {"DRAW.999", file_text({"    ", deformation, "TEXT"})}};
    for (const auto& [name, bytes] : parts) f.put(name, bytes);
    f.s().lists.vector_file_name = "A:DRAW.999";
    f.s().lists.link_count = 999;
    f.fill();
    const std::vector<std::string> full(f.s().lists.command_list.begin(),
                                        f.s().lists.command_list.end());
    run_until_keys_end(f.program, [&](Program&) { f.record_plot(); });
    EXPECT_TRUE(shows_text(f.pc, 4, 9, "LINK REFUSED."));
    EXPECT_TRUE(shows_text(f.pc, 5, 5, "THE DRAWING CANNOT GO ON"));
    EXPECT_TRUE(shows_text(f.pc, 6, 5, "IN ANOTHER FILE."));

    Linking answered("Enter");
    for (const auto& [name, bytes] : parts) answered.put(name, bytes);
    answered.s().lists.vector_file_name = "A:DRAW.999";
    answered.s().lists.link_count = 999;
    answered.fill();
    answered.record_plot();
    for (Linking* run : {&f, &answered}) {
        for (const auto& [name, bytes] : parts) EXPECT_EQ(run->file(name), bytes) << name;
        EXPECT_EQ(names_in(run->folder).size(), parts.size());
    }
    EXPECT_EQ(answered.s().lists.link_count, 999);
    EXPECT_EQ(answered.s().lists.vector_file_name, "A:DRAW.999");
    EXPECT_TRUE(answered.s().lists.record_refused);
    EXPECT_EQ(std::vector<std::string>(answered.s().lists.command_list.begin(),
                                       answered.s().lists.command_list.end()),
              full);
}

}  // namespace
