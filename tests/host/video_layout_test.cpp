/*
 * Checks the arithmetic that places the 640x400 image in a window as a 4:3 picture, picks the
 * window's opening size, and names and writes screenshots. The layout tests are tables of window
 * sizes with the expected rectangle and prescale factors, one for the default scaling and one for
 * the sharp one. Halves and fractions are rounded down throughout, so bars can differ by a pixel.
 * The screenshot test works in a temporary folder, and each of its steps builds on the files left
 * by the one before.
 */
#include "host/video_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/screenshot.h"
#include "platform/picture_as_seen.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace {

// The expected layout is listed as x, y, width, height, then the horizontal and vertical prescale.
struct LayoutCase {
    int window_w, window_h;
    VideoLayout expected;
};

TEST(VideoLayout, FourToThreeCentredWithIntegerPrescale) {
    // For 1920x1080 the height decides: 1080 * 4 / 3 = 1440 wide, with (1920 - 1440) / 2 = 240 at
    // the left. The prescales round up, 1440 / 640 = 2.25 to 3 and 1080 / 400 = 2.7 to 3. A window
    // without width gives an empty rectangle, but the prescales stay at 1.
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
        VideoLayout l = video_layout(c.window_w, c.window_h);
        EXPECT_EQ(l.x, c.expected.x);
        EXPECT_EQ(l.y, c.expected.y);
        EXPECT_EQ(l.width, c.expected.width);
        EXPECT_EQ(l.height, c.expected.height);
        EXPECT_EQ(l.prescale_x, c.expected.prescale_x);
        EXPECT_EQ(l.prescale_y, c.expected.prescale_y);
        // The prescaled image is never smaller than the picture, so the last step only shrinks.
        if (l.width > 0) {
            EXPECT_GE(640 * l.prescale_x, l.width);
            EXPECT_GE(400 * l.prescale_y, l.height);
        }
    }
}

TEST(VideoLayout, SharpShowsTheLargestWholeMultipleOf640x480WithBarsAround) {
    // 1919x1439 is one pixel short of three multiples each way, so two are shown, with 639 / 2 =
    // 319 and 479 / 2 = 239 before them. 500x400 holds no multiple: 500 * 3 / 4 = 375 lines, and
    // 25 / 2 = 12 above.
    const LayoutCase cases[] = {
        {640, 480, {0, 0, 640, 480, 1, 1}},
        {1280, 960, {0, 0, 1280, 960, 1, 1}},
        {1600, 1000, {160, 20, 1280, 960, 1, 1}},
        {1919, 1439, {319, 239, 1280, 960, 1, 1}},
        {3840, 2160, {640, 120, 2560, 1920, 1, 1}},
        {500, 400, {0, 12, 500, 375, 1, 1}},  // smaller than one multiple: fitted, still sharp
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h);
        const VideoLayout l = video_layout(c.window_w, c.window_h, Scaling::sharp);
        EXPECT_EQ(l.x, c.expected.x);
        EXPECT_EQ(l.y, c.expected.y);
        EXPECT_EQ(l.width, c.expected.width);
        EXPECT_EQ(l.height, c.expected.height);
        EXPECT_EQ(l.prescale_x, 1);  // no filtered step to prepare for
        EXPECT_EQ(l.prescale_y, 1);
    }
}

TEST(VideoLayout, WindowOpensAtTheLargestWholeMultipleThatFitsTheUsableArea) {
    struct Case {
        int scale;
        WindowSize usable, decorations, expected;
    };
    // Scale 0 means choose by the desktop. With 2x40 of decorations, 1282x1000 just fits into
    // 1600x1000; with 2x28, 1282x988 does not fit into 1280x960, so the scale drops to 1.
    const Case cases[] = {
        {2, {800, 600}, {}, {1280, 960}},         // asked for: whatever the desktop
        {0, {1600, 1000}, {}, {1280, 960}},       // no margin rounds it down
        {0, {1600, 1000}, {2, 40}, {1280, 960}},  // title bar and borders still fit
        {0, {1280, 960}, {2, 28}, {640, 480}},    // the title bar would not fit at 2
        {0, {2560, 1440}, {}, {1920, 1440}},
        {0, {3840, 2160}, {4, 30}, {2560, 1920}},
        {0, {800, 600}, {}, {640, 480}},  // too small for 2
        {0, {0, 0}, {}, {640, 480}},      // nothing known: never below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
        const WindowSize size = window_size_for_scale(c.scale, c.usable, c.decorations);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

TEST(Screenshot, NamesCountUpPastTakenOnesInAnyCase) {
    std::filesystem::path folder = make_temp_folder();
    EXPECT_EQ(next_screenshot_name(folder), "CGA0001.PNG");
    // The lower-case name takes number 1 as well, even where the file system tells the cases
    // apart.
    std::ofstream(folder / "cga0001.png") << "x";
    std::ofstream(folder / "CGA0002.PNG") << "x";
    EXPECT_EQ(next_screenshot_name(folder), "CGA0003.PNG");
    Adapter adapter;
    adapter.memory.fill(0x55);
    // The name is chosen inside the call. Asking for it above reserved nothing, so number 3 is
    // still free.
    std::filesystem::path written = write_screenshot(folder, adapter, true);
    EXPECT_EQ(written, folder / "CGA0003.PNG");
    // The hardcopy is the 4:3 picture, not the 640x400 image.
    const PngPixels back = read_png(written);
    EXPECT_EQ(back.width, seen_width);
    EXPECT_EQ(back.height, seen_height);
    EXPECT_EQ(back.pixels, picture_as_seen(adapter, true));
    // A folder that does not exist is reported by an empty path.
    EXPECT_TRUE(write_screenshot(folder / "missing", adapter, true).empty());
}

}  // namespace
