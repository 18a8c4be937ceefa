// The CPU scaler of windows without a GPU: a redrawn rectangle matches a whole redraw, and
// sharp scaling keeps to the image's colours.
#include "host/video_scaler.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/render.h"

namespace {

// Fills the display memory with bytes that differ from neighbour to neighbour and shift from one
// 80-byte row to the next, so that a piece drawn in the wrong place does not happen to match.
Adapter busy_screen() {
    Adapter adapter;
    adapter.color_select = 0x31;
    for (int i = 0; i < display_memory_size; ++i)
        adapter.memory[i] = static_cast<std::uint8_t>(i * 37 + i / 80);
    return adapter;
}

// Draws the full window area into a fresh buffer. The last argument of draw() is the length of a
// window row in pixels, here the window's own width.
std::vector<std::uint32_t> whole(const VideoScaler& scaler, const std::vector<std::uint32_t>& video,
                                 int width, int height) {
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height, 0);
    scaler.draw(video.data(), {0, 0, width, height}, window.data(), width);
    return window;
}

TEST(VideoScaler, ChangedAreaIsTheBoundingBoxOfTheDifferences) {
    std::vector<std::uint32_t> a(video_width * video_height, 1), b = a;
    EXPECT_TRUE(changed_area(a.data(), b.data()).empty());
    b[static_cast<std::size_t>(7) * video_width + 9] = 2;
    // Areas are x, y, width, height, so the single pixel in row 7, column 9 gives {9, 7, 1, 1}.
    EXPECT_EQ(changed_area(a.data(), b.data()), (PixelArea{9, 7, 1, 1}));
    b[static_cast<std::size_t>(399) * video_width + 3] = 2;
    b[static_cast<std::size_t>(100) * video_width + 639] = 2;
    // The differences lie at (9, 7), (3, 399) and (639, 100). Columns 3 to 639 make 637 and rows 7
    // to 399 make 393; both ends count.
    EXPECT_EQ(changed_area(a.data(), b.data()), (PixelArea{3, 7, 637, 393}));
}

TEST(VideoScaler, RedrawingWhatChangedGivesTheWholeRedrawsPicture) {
    // The text cursor blinking on, at the window's edges and in its middle, at window sizes
    // between and at whole multiples, in both scalings.
    const Adapter before = busy_screen();
    const auto old_frame = render_video(before, true);
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{640, 480}, Size{1000, 700}, Size{1917, 1083}, Size{333, 250}}) {
        for (const Scaling scaling : {Scaling::smooth, Scaling::sharp}) {
            for (const auto& [row, column] :
                 {std::pair{0, 0}, std::pair{12, 20}, std::pair{24, 39}}) {
                SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " "
                                                << (scaling == Scaling::sharp ? "sharp" : "smooth")
                                                << " cursor " << row << "," << column);
                Adapter after = before;
                after.cursor_shown = true;
                after.cursor_row = row;
                after.cursor_column = column;
                const auto new_frame = render_video(after, true);
                const VideoScaler scaler(video_layout(size.width, size.height, scaling), scaling);
                // Starts from the old picture, so anything the partial redraw fails to cover keeps
                // its old pixels and shows up in the comparison below. In smooth scaling that
                // includes pixels beside the cursor that blend with it.
                auto window = whole(scaler, old_frame, size.width, size.height);
                const PixelArea changed = changed_area(old_frame.data(), new_frame.data());
                // If the cursor drew nothing, the comparison would hold without testing any
                // redraw.
                ASSERT_FALSE(changed.empty());
                const PixelArea area = scaler.window_area(changed);
                // A few cells' worth, not the window.
                EXPECT_LT(area.width * area.height, size.width * size.height / 50);
                scaler.draw(new_frame.data(), area, window.data(), size.width);
                EXPECT_EQ(window, whole(scaler, new_frame, size.width, size.height));
            }
        }
    }
}

TEST(VideoScaler, SharpShowsOnlyTheFramesColoursAndSmoothBlendsBetweenThem) {
    const auto video = render_video(busy_screen(), true);
    const std::set<std::uint32_t> palette(video.begin(), video.end());
    for (const Scaling scaling : {Scaling::sharp, Scaling::smooth}) {
        // At 1000x750 the smooth picture fills the window, while the sharp one is a single 640x480
        // multiple at (180, 135) with bars around it.
        const VideoScaler scaler(video_layout(1000, 750, scaling), scaling);
        const auto window = whole(scaler, video, 1000, 750);
        const VideoLayout& l = scaler.layout();
        std::set<std::uint32_t> shown;
        // Only the picture's rectangle is searched, because the colour of the bars is not part of
        // the image and could spoil the sharp comparison.
        for (int y = l.y; y < l.y + l.height; ++y)
            for (int x = l.x; x < l.x + l.width; ++x)
                shown.insert(window[static_cast<std::size_t>(y) * 1000 + x]);
        // Equal sets mean that sharp scaling neither invents a colour nor loses one. Smooth
        // scaling has to show more colours than the image holds, which only blending can produce.
        if (scaling == Scaling::sharp)
            EXPECT_EQ(shown, palette);
        else
            EXPECT_GT(shown.size(), palette.size());
    }
}

}  // namespace
