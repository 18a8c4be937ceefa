/*
 * Checks how a window size turns into a picture rectangle with whole-number prescale factors, how
 * a window size is chosen for a scale, and how screenshots are named and written. Layouts are
 * compared with a table of literal results. The screenshot test works in one temporary folder
 * whose contents build up as it goes, so its statements depend on their order.
 */
#include "host/frame_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/screenshot.h"
#include "platform/picture_as_seen.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace {

struct LayoutCase {
    int window_w, window_h;
    FrameLayout expected;
};

TEST(FrameLayout, FourToThreeCentredWithIntegerPrescale) {
    const LayoutCase cases[] = {
        {640, 480, {0, 0, 640, 480, 1, 2}},
        {1280, 960, {0, 0, 1280, 960, 2, 3}},
        {1920, 1080, {240, 0, 1440, 1080, 3, 3}},  // pillar-boxed
        {800, 1000, {0, 200, 800, 600, 2, 2}},     // letter-boxed
        {2560, 1600, {213, 0, 2133, 1600, 4, 4}},
        {1, 1, {0, 0, 1, 1, 1, 1}},
        {0, 480, {0, 0, 0, 0, 1, 1}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h);
        // For 1920x1080 the height is the limit: 1080 x 4/3 gives width 1440, and (1920 - 1440) /
        // 2 gives x = 240. Two times 640 is 1280, short of 1440, so prescale_x is 3. Fractions are
        // dropped: 1600 high gives width 2133 and x = 213.
        FrameLayout l = frame_layout(c.window_w, c.window_h);
        EXPECT_EQ(l.x, c.expected.x);
        EXPECT_EQ(l.y, c.expected.y);
        EXPECT_EQ(l.width, c.expected.width);
        EXPECT_EQ(l.height, c.expected.height);
        EXPECT_EQ(l.prescale_x, c.expected.prescale_x);
        EXPECT_EQ(l.prescale_y, c.expected.prescale_y);
        // The prescaled frame is never smaller than the picture, so the last step only shrinks.
        if (l.width > 0) {
            EXPECT_GE(640 * l.prescale_x, l.width);
            EXPECT_GE(400 * l.prescale_y, l.height);
        }
    }
}

TEST(FrameLayout, WindowSizes) {
    int w = 0, h = 0;
    window_size_for_scale(2, 1920, 1080, w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    window_size_for_scale(0, 1920, 1080, w, h);  // 2 x 480 fits in 90% of 1080
    EXPECT_EQ(h, 960);
    window_size_for_scale(0, 800, 600, w, h);  // too small for 2, never below 1
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST(Screenshot, NamesCountUpPastTakenOnesInAnyCase) {
    std::filesystem::path folder = make_temp_folder();
    EXPECT_EQ(next_screenshot_name(folder), "CGA0001.PNG");
    std::ofstream(folder / "cga0001.png") << "x";
    std::ofstream(folder / "CGA0002.PNG") << "x";
    EXPECT_EQ(next_screenshot_name(folder), "CGA0003.PNG");
    Adapter adapter;
    adapter.memory.fill(0x55);
    std::filesystem::path written = write_screenshot(folder, adapter, true);
    EXPECT_EQ(written, folder / "CGA0003.PNG");
    // The hardcopy is the 4:3 picture, not the 640x400 frame.
    const PngPixels back = read_png(written);
    EXPECT_EQ(back.width, seen_width);
    EXPECT_EQ(back.height, seen_height);
    EXPECT_EQ(back.pixels, picture_as_seen(adapter, true));
    // The parent folder does not exist, and the failure comes back as an empty path.
    EXPECT_TRUE(write_screenshot(folder / "missing", adapter, true).empty());
}

}  // namespace
