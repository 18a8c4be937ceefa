// The cursor's bounds, the background and palette keys and the display dialog, driven through
// the real program by key scripts and judged on the dumped memory, the PNG and the sound log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "platform/pc_services.h"
#include "support/run_cgadraw.h"

namespace {

const std::string started = "Enter Enter ";

// Row 1 as print_formatted draws the two numbers on an empty 320x200 screen.
std::vector<int> read_out(float x, float y) {
    HeadlessHost host({});
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(1);
    pc.text.locate(1, 1);
    pc.text.print_formatted("####.## ", {x, y}, true);
    std::vector<int> pixels;
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 128; ++px) pixels.push_back(pc.graphics.read_pixel(px, py));
    return pixels;
}

std::vector<int> row_one(const RunResult& r) {
    std::vector<int> pixels;
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 128; ++px) pixels.push_back(r.pixel(px, py));
    return pixels;
}

// True when the 5x5 cursor outline is centred on (x, y) over an empty picture.
bool cursor_image_at(const RunResult& r, int x, int y) {
    for (int py = y - 3; py <= y + 3; ++py) {
        for (int px = x - 3; px <= x + 3; ++px) {
            if (px < 0 || px > 319 || py < 8 || py > 195) continue;
            const bool inside = std::abs(px - x) <= 2 && std::abs(py - y) <= 2;
            const bool edge = inside && (std::abs(px - x) == 2 || std::abs(py - y) == 2);
            if (r.pixel(px, py) != (edge ? 3 : 0)) return false;
        }
    }
    return true;
}

TEST(CursorKeyScripts, BoundsStopTheCursorWithTheirToneAndTheReadOutFollows) {
    struct Case {
        const char* keys;
        int x, y;
        std::size_t tones;  // of 300 Hz; nothing else sounds
    };
    const Case cases[] = {
        {"\"6\"*20", 317, 100, 5},  // 15 steps of 10 reach 310; the 16th stops at 317
        {"\"4\"*20", 3, 100, 5},    {"\"8\"*12", 160, 2, 3},  {"\"2\"*12", 160, 195, 3},
        {"\"7\"*17", 3, 2, 8 + 2},   // y stops from the 10th press on, x from the 16th
        {"Right*157", 317, 100, 0},  // exactly onto the bound: no tone
        {"Right*158", 317, 100, 1}, {"\"5\"*3", 160, 100, 0},  // no move, no tone
    };
    for (const Case& c : cases) {
        const RunResult r = run_cgadraw(started + c.keys);
        ASSERT_EQ(r.exit_status, 0) << c.keys << r.standard_error;
        EXPECT_TRUE(cursor_image_at(r, c.x, c.y)) << c.keys;
        EXPECT_EQ(row_one(r), read_out(static_cast<float>(c.x), static_cast<float>(c.y))) << c.keys;
        EXPECT_EQ(r.sound_log.size(), c.tones) << c.keys;
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(r.sound_log.begin(), r.sound_log.end(), "300 2")),
            c.tones)
            << c.keys;
    }
}

// The registers are not in the memory dump; the PNG shows what they select.
std::vector<std::uint8_t> screen_png(const std::string& keys) {
    RunOptions options;
    options.png_path = (make_temp_folder() / "screen.png").string();
    const RunResult r = run_cgadraw(started + keys, options);
    EXPECT_EQ(r.exit_status, 0) << keys << r.standard_error;
    return read_file_bytes(options.png_path);
}

// In 640x200 the mode set leaves the colour select register as it likes; the key writes the
// background number into it, so the cycle is seen from the first press on.
TEST(ColourKeyScripts, BackgroundComesRoundAfter32PressesAnd256InTheWideMode) {
    struct Case {
        const char* mode_keys;
        int from, full_cycle;
    };
    for (const Case& c : {Case{"", 0, 32}, Case{"S-F9 \"2\" Enter ", 1, 256}}) {
        const auto presses = [&](int n) {
            return screen_png(std::string(c.mode_keys) +
                              (n == 0 ? "" : "S-F1*" + std::to_string(n)));
        };
        const auto first = presses(c.from);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(presses(c.from + c.full_cycle), first) << c.full_cycle;
        for (int more : {1, c.full_cycle - 1}) EXPECT_NE(presses(c.from + more), first) << more;
    }
}

TEST(ColourKeyScripts, PaletteCyclesThroughFourLooksAndBack) {
    std::vector<std::vector<std::uint8_t>> looks;
    for (int presses = 0; presses <= 4; ++presses)
        looks.push_back(screen_png(presses == 0 ? "" : "S-F2*" + std::to_string(presses)));
    EXPECT_EQ(looks[4], looks[0]);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(looks[a], looks[b]) << a << " and " << b;
}

TEST(DisplayKeyScripts, OnePointFiveStartsTheModeAfreshTheSameNumberChangesNothing) {
    const std::string point = "\"6\"*2 \"8\" F10 ";  // a point at (180, 90)
    const RunResult before = run_cgadraw(started + point);
    ASSERT_EQ(before.pixel(180, 90), 3);

    const RunResult same = run_cgadraw(started + point + "S-F9 \"1\" Enter");
    EXPECT_EQ(same.bsc, before.bsc);

    // Refused answers first: the dialog asks again until one fits.
    const RunResult changed =
        run_cgadraw(started + point + "S-F9 \"3\" Enter \"0\" Enter \"1.5\" Enter");
    ASSERT_EQ(changed.exit_status, 0) << changed.standard_error;
    EXPECT_EQ(changed.pixel(180, 90), 0);  // the picture is cleared
    EXPECT_TRUE(cursor_image_at(changed, 160, 90));
    EXPECT_EQ(row_one(changed), read_out(160, 90));
    EXPECT_EQ(changed.pixel(60, 198), 1);  // the colour bar is back
    // Nothing on the screen but the cursor, the read-out and the bar.
    for (int y = 8; y <= 195; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (std::abs(x - 160) > 2 || std::abs(y - 90) > 2) {
                ASSERT_EQ(changed.pixel(x, y), 0) << x << "," << y;
            }
        }
    }
}

}  // namespace
