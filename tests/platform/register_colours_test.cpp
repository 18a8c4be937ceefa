// Every colour-select value under each mode-control value the program writes, checked against
// the adapter's colour rules as a table of sets rather than a formula.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"
#include "platform/render.h"

namespace {

// The three colours of pixel values 1..3: palette 0, palette 1, and colour burst off.
constexpr std::array<std::array<int, 3>, 3> palette_sets = {{{2, 4, 6}, {3, 5, 7}, {3, 4, 7}}};

// What pixel value v (0..3, or 0..1 at one bit a pixel) shows: the colour number.
int expected_colour(std::uint8_t mode_control, std::uint8_t select, int v) {
    const int low_four = select & 0x0F;
    if (mode_control & 0x10) return v ? low_four : 0;
    if (v == 0) return low_four;
    const int set = (mode_control & 0x04) ? 2 : (select & 0x20) ? 1 : 0;
    return palette_sets[set][v - 1] + ((select & 0x10) ? 8 : 0);
}

TEST(RegisterColours, EverySelectValueUnderEveryModeTheProgramWrites) {
    for (const std::uint8_t mode_control : {0x0A, 0x0E, 0x1A, 0xBE}) {
        const bool one_bit = mode_control & 0x10;
        Adapter adapter;
        adapter.mode_control = mode_control;
        // Line 0, first byte: pixel values 0, 1, 2, 3 (or bits 0 0 0 1 1 0 1 1).
        adapter.memory[0] = 0x1B;
        std::vector<std::uint32_t> frame(video_width * video_height);
        for (int select = 0; select < 256; ++select) {
            adapter.color_select = static_cast<std::uint8_t>(select);
            render_video_into(adapter, true, frame.data());
            for (int i = 0; i < (one_bit ? 8 : 4); ++i) {
                const int v = one_bit ? (0x1B >> (7 - i)) & 1 : (0x1B >> (6 - 2 * i)) & 3;
                const int x = one_bit ? i : 2 * i;  // left column of the pixel in the frame
                ASSERT_EQ(frame[static_cast<std::size_t>(x)],
                          standard_colour(expected_colour(mode_control, adapter.color_select, v)))
                    << "mode control " << int(mode_control) << ", select " << select << ", pixel "
                    << i;
            }
        }
    }
}

}  // namespace
