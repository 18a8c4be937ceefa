#pragma once
// The variable cursor frame and the pixels saved under its edges. Owner: frame/ (set_frame,
// set_frame_step, the frame keys).
#include <cstdint>
#include <vector>

struct FrameState {
    float left = 160, top = 90, right = 170, bottom = 100;
    float shown_left = 160, shown_top = 90, shown_right = 170, shown_bottom = 100;
    int step = 10;  // pixels a frame key moves: 1 or 10
    std::vector<std::uint8_t> top_edge = std::vector<std::uint8_t>(84);
    std::vector<std::uint8_t> bottom_edge = std::vector<std::uint8_t>(84);
    std::vector<std::uint8_t> left_edge = std::vector<std::uint8_t>(204);
    std::vector<std::uint8_t> right_edge = std::vector<std::uint8_t>(204);
};
