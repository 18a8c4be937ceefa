// The windows of the vector commands: where they stand and what they say while they wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "platform/keys.h"
#include "player/player.h"
#include "records/records.h"
#include "support/run_cgadraw.h"
#include "vector/vector.h"
#include "vector_fixture.h"

namespace {

// Checks where the vector commands open their windows and what stands in them during the wait for
// a key. The screen is first filled with colour 1 and the command runs until the empty key queue
// ends it. The smallest rectangle around the changed pixels must then equal the expected window,
// and the texts are looked up at their rows and columns.
struct Text {
    int row, column;
    const char* text;
};

// Both corners belong to the rectangle: (107,92)-(198,110) is 92 pixels wide and 19 high.
struct Rectangle {
    int left, top, right, bottom;
    bool operator==(const Rectangle&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to show the corners when a
// comparison fails.
void PrintTo(const Rectangle& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// The smallest rectangle holding every pixel that is no longer colour 1.
Rectangle changed_area(const PcServices& pc) {
    // Starts inside out, so the first changed pixel sets all four sides. Without any change it
    // stays (320,200)-(-1,-1), which equals none of the windows.
    Rectangle area{320, 200, -1, -1};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (pc.graphics.read_pixel(x, y) == 1) continue;
            area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x),
                    std::max(area.bottom, y)};
        }
    }
    return area;
}

// A full list whose next record needs element 99: recording it makes the first link.
void record_into_a_full_list(Program& p) {
    Session& s = p.session;
    for (std::size_t i = 0; i < 99; ++i) s.lists.command_list[i] = std::string(250, ']');
    s.lists.command_list[0].replace(0, 5, "    `");
    // Set by hand because no replay runs here. Element 98 already holds 250 characters, so the
    // record has to go on to element 99.
    s.lists.command_index = 98;
    record_command(p, ".", record_length('.'));
}

void screen_create_replay(Program& p) {
    // In create mode 2 the replay asks before it goes on.
    p.session.files.create_mode = 2;
    execute_list(p);
}

void refused_undo(Program& p) {
    undo_last(p);
}

TEST(VectorWindows, StandWhereTheyBelongAndAskTheirQuestions) {
    struct Case {
        const char* name;
        void (*command)(Program&);
        Rectangle window;
        std::vector<Text> texts;
    };
    const Case cases[] = {
        {"load",
         load_vector_file,
         {59, 82, 240, 119},
         {{12, 14, "<FILE LOAD>"}, {14, 10, "File name? "}}},
        {"save",
         [](Program& p) { save_vector_file(p, keys::ctrl_f2); },
         {59, 82, 240, 119},
         {{12, 14, "<FILE SAVE>"}, {14, 10, "File name? "}}},
        {"link",
         record_into_a_full_list,
         {27, 20, 232, 63},
         {{4, 10, "LINK CREATED."}, {5, 5, "PLEASE ENTER A FILE NAME"}, {7, 5, "(no ext.)  "}}},
        {"replay in screen create",
         screen_create_replay,
         {64, 83, 255, 103},
         {{12, 10, "Are you sure (Y/N)? "}}},
        {"nothing to undo", refused_undo, {107, 92, 198, 110}, {{13, 15, "can't undo"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f;
        f.pc.graphics.fill_box(0, 0, 319, 199, 1);
        run_until_keys_end(f.program, c.command);
        EXPECT_EQ(changed_area(f.pc), c.window);
        for (const Text& t : c.texts)
            EXPECT_TRUE(shows_text(f.pc, t.row, t.column, t.text)) << t.text;
    }
}

}  // namespace
