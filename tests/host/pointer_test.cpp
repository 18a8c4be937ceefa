// The pointer: a tap or click moves the cursor (or, in a frame, what the arrows move there) as
// the keys that lead to the pixel would, and a drawing made with it saves what the keys save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/dispatch.h"
#include "screen/screen.h"
#include "support/started_program.h"

namespace {

std::string key(int code) {
    return extended_key(code);
}
std::vector<std::string> repeated(const std::string& k, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), k);
}

// The video image's point at the middle of an emulated pixel in 320x200.
std::string tap(int x, int y) {
    return pointer_key({x * 2 + 1, y * 2 + 1});
}

// Keys that go from (x, y) to (to_x, to_y) by arrows alone.
std::vector<std::string> arrows(int x, int y, int to_x, int to_y) {
    std::vector<std::string> out =
        repeated(key(to_x > x ? keys::right : keys::left), std::abs(to_x - x));
    const std::vector<std::string> down =
        repeated(key(to_y > y ? keys::down : keys::up), std::abs(to_y - y));
    out.insert(out.end(), down.begin(), down.end());
    return out;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A: as a folder the test can read.
std::filesystem::path drive_a(StartedProgram& program) {
    std::filesystem::path folder = make_temp_folder();
    program.pc.files.disk().map_drive('A', folder);
    return folder;
}

const std::vector<std::string> save_as_pic = {key(keys::ctrl_f1 + 1), "P", "I", "C", "\r"};

TEST(Pointer, ADrawingByTapsSavesWhatTheSameDrawingByKeysSaves) {
    const int box_key = keys::shift_f1 + 4;  // Shift-F5
    StartedProgram by_keys, by_taps;
    const std::filesystem::path keys_folder = drive_a(by_keys), taps_folder = drive_a(by_taps);
    // A point, two lines, then a box whose frame (160,90)-(170,100) has its top right corner
    // moved to (220, 60) by fine arrow steps or by one tap.
    by_keys.press(joined({arrows(160, 100, 200, 60),
                          {key(keys::f10)},
                          arrows(200, 60, 250, 150),
                          {key(keys::f5)},
                          arrows(250, 150, 40, 20),
                          {key(keys::f6)},
                          {key(box_key)},
                          {key(keys::ctrl_left)},
                          arrows(170, 90, 220, 60),
                          {"\r"},
                          save_as_pic}));
    by_taps.press(joined({{tap(200, 60), key(keys::f10), tap(250, 150), key(keys::f5), tap(40, 20),
                           key(keys::f6), key(box_key), tap(220, 60), "\r"},
                          save_as_pic}));
    EXPECT_EQ(by_taps.session.frame.right, 220);
    EXPECT_EQ(by_taps.session.frame.top, 60);
    EXPECT_EQ(by_keys.pc.graphics.adapter().memory, by_taps.pc.graphics.adapter().memory);
    const auto keys_file = read_file_bytes(keys_folder / "PIC.PIC");
    ASSERT_FALSE(keys_file.empty());
    EXPECT_EQ(keys_file, read_file_bytes(taps_folder / "PIC.PIC"));
}

TEST(Pointer, LandsOnTheTappedPixelInBothModesAndStopsAtTheBoundsWithoutTheirTone) {
    struct Case {
        bool wide;         // 640x200
        int x, y;          // the video image's point
        float to_x, to_y;  // where the cursor goes
    };
    const Case cases[] = {
        {false, 0, 0, 3, 2},          // the read-out and the corner: to the bounds
        {false, 639, 399, 317, 195},  // the colour bar
        {false, 201, 121, 100, 60},  {false, 200, 120, 100, 60},
        {true, 201, 121, 201, 60},   {true, 639, 399, 637, 195},
    };
    for (const Case& c : cases) {
        StartedProgram program;
        if (c.wide) program.press({key(keys::shift_f1 + 8), "2", "\r"});  // Shift-F9
        const std::size_t before = program.host.sound_log().size();
        program.press({pointer_key({c.x, c.y})});
        EXPECT_EQ(program.session.cursor.x, c.to_x) << c.x << "," << c.y;
        EXPECT_EQ(program.session.cursor.y, c.to_y) << c.x << "," << c.y;
        EXPECT_EQ(program.host.sound_log().size(), before) << "a tap sounds no bound tone";
    }
}

TEST(Pointer, IsNoKeyToQuestionsOrTypedNames) {
    StartedProgram program;
    const std::filesystem::path folder = drive_a(program);
    // The vector file's name is asked: a tap types nothing into it.
    program.press({key(keys::ctrl_f1 + 1), pointer_key({10, 10}), "A", "\r"});
    EXPECT_FALSE(read_file_bytes(folder / "A.PIC").empty());
    // The colour questions of the fill take it for no answer.
    program.press({key(keys::f1 + 7), pointer_key({300, 300}), key(keys::f1 + 3), "\x1b"});
    EXPECT_EQ(program.session.fill.paint_colour, 3);
}

TEST(Pointer, MovesThePutFrameWholeAndKeepsItOnTheScreen) {
    // The frame as it opens taken as the block (10 by 10), then PUT's frame tapped and left.
    const auto put_after = [](PointerPoint pixel) {
        auto program = std::make_unique<StartedProgram>();
        program->press({key(keys::shift_f1 + 2), "\r", key(keys::shift_f1 + 6),
                        tap(pixel.x, pixel.y), "\x1b"});
        return program;
    };
    const auto inside = put_after({50, 40});
    EXPECT_EQ(inside->session.frame.left, 50);
    EXPECT_EQ(inside->session.frame.top, 40);
    EXPECT_EQ(inside->session.frame.right, 60);
    EXPECT_EQ(inside->session.frame.bottom, 50);
    const auto corner = put_after({319, 199});
    EXPECT_EQ(corner->session.frame.right, corner->session.display.x_max);
    EXPECT_EQ(corner->session.frame.bottom, 195);
    EXPECT_EQ(corner->session.frame.left, corner->session.display.x_max - 10);
    EXPECT_EQ(corner->session.frame.top, 185);
}

TEST(Pointer, KeyCarriesItsPointAndNothingElseReadsAsOne) {
    EXPECT_EQ(pointer_point(pointer_key({12, 345})), (PointerPoint{12, 345}));
    for (const std::string& other :
         {std::string("\r"), key(keys::f5), std::string("close"), std::string("\0@1", 3),
          std::string("\0@1,", 4), std::string("\0@1,2x", 6)})
        EXPECT_FALSE(pointer_point(other)) << other;
}

}  // namespace
