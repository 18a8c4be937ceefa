// The picture as the monitor shows it: 4:3, sharp blocks, the frame's own colours.
#include "platform/picture_as_seen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "host/headless_host.h"
#include "platform/pc_services.h"
#include "platform/render.h"

namespace {

// Checks how picture_as_seen scales an adapter's display memory up to the monitor's picture. The
// tests fill an Adapter's memory and registers directly, or draw through PcServices, then ask for
// the picture and look at single pixels through at. That helper uses the bounds-checked vector
// access, so an index past the end throws instead of reading stray memory. The picture is judged
// against render_video's frame, against its own neighbouring pixels, or by the measured extent of
// a circle.
std::uint32_t at(const std::vector<std::uint32_t>& picture, int width, int x, int y) {
    return picture.at(static_cast<std::size_t>(y) * width + x);
}

TEST(PictureAsSeen, IsFourToThree) {
    // Cross-multiplied to stay in integers: 5 x 320 = 1600 across and 6 x 200 = 1200 down give
    // 4800 on both sides.
    EXPECT_EQ(seen_width * 3, seen_height * 4);
    EXPECT_EQ(picture_as_seen(Adapter{}, true).size(),
              static_cast<std::size_t>(seen_width) * seen_height);
}

TEST(PictureAsSeen, EveryPixelOf320x200IsAFiveBySixBlockOfItsColour) {
    Adapter adapter;
    adapter.color_select = 0x31;
    // The fixed seed makes a failure repeat with the same bytes.
    std::srand(7);
    for (auto& byte : adapter.memory) byte = static_cast<std::uint8_t>(std::rand());
    const auto frame = render_video(adapter, true);
    const auto picture = picture_as_seen(adapter, true);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The frame shows a 320x200 pixel doubled both ways, so its colour is read at (2x,
            // 2y).
            const std::uint32_t want = frame[static_cast<std::size_t>(2 * y) * video_width + 2 * x];
            for (int dy = 0; dy < 6; ++dy)
                for (int dx = 0; dx < 5; ++dx)
                    ASSERT_EQ(at(picture, seen_width, 5 * x + dx, 6 * y + dy), want)
                        << "pixel " << x << "," << y;
        }
}

TEST(PictureAsSeen, A640WideCheckerboardKeepsEveryPixelAsAnUnblendedBlock) {
    // Each emulated pixel differs from its four neighbours, so any lost, merged or blended
    // pixel shows as a run of the wrong length or colour.
    Adapter adapter;
    adapter.mode_control = 0x1A;
    adapter.color_select = 0x0E;
    // 0x55 is 01010101 and 0xAA is 10101010, so neighbouring rows are shifted by one pixel.
    for (int y = 0; y < 200; ++y)
        for (int b = 0; b < 80; ++b) adapter.memory[scan_line_offset(y) + b] = y % 2 ? 0xAA : 0x55;
    const auto picture = picture_as_seen(adapter, true);
    const std::set<std::uint32_t> colours(picture.begin(), picture.end());
    // Blending would add a third colour to the set; 14 is the low four bits of color_select.
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000, standard_colour(14)}));
    for (int band = 0; band < 200; ++band) {
        const int top = 6 * band;
        // Rows 1 to 5 must equal row 0 of the band, so measuring runs in the top row speaks for
        // the whole band.
        for (int dy = 1; dy < 6; ++dy)
            for (int x = 0; x < seen_width; ++x)
                ASSERT_EQ(at(picture, seen_width, x, top + dy), at(picture, seen_width, x, top))
                    << "row band " << band;
        int runs = 0;
        for (int x = 0; x < seen_width;) {
            const std::uint32_t colour = at(picture, seen_width, x, top);
            int end = x;
            while (end < seen_width && at(picture, seen_width, end, top) == colour) ++end;
            // 640 pixels across 1600 is 2.5 each, so a block is 2 or 3 wide.
            ASSERT_GE(end - x, 2) << "band " << band << " x " << x;
            ASSERT_LE(end - x, 3) << "band " << band << " x " << x;
            x = end;
            ++runs;
        }
        EXPECT_EQ(runs, 640) << "band " << band;
        // Even emulated rows start unlit, odd ones lit.
        EXPECT_EQ(at(picture, seen_width, 0, top) == 0, band % 2 == 0);
    }
}

TEST(PictureAsSeen, ACircleDrawnRoundIsRoundInThePicture) {
    for (const int mode : {1, 2}) {
        HeadlessHost host{{}};
        Machine machine;
        PcServices pc{host, machine};
        pc.graphics.set_screen_mode(mode);
        // Mode 2 has twice the pixels across, so centre and radius double to keep the same size.
        // In mode 1 the circle is 161 x 5 = 805 wide and, with a half height of 67, 135 x 6 = 810
        // high: ratio 0.994.
        pc.graphics.draw_circle(mode == 1 ? 160 : 320, 100, mode == 1 ? 80 : 160, 1);
        const auto picture = picture_as_seen(pc.graphics.adapter(), true);
        const std::uint32_t background = at(picture, seen_width, 0, 0);
        // The limits start inside out, so the first lit pixel sets all four; right stays -1 if
        // nothing was drawn.
        int left = seen_width, right = -1, top = seen_height, bottom = -1;
        for (int y = 0; y < seen_height; ++y)
            for (int x = 0; x < seen_width; ++x)
                if (at(picture, seen_width, x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "mode " << mode;
        const double width = right - left + 1, height = bottom - top + 1;
        EXPECT_NEAR(width / height, 1.0, 0.02) << "mode " << mode;
    }
}

}  // namespace
