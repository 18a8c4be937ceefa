#pragma once
// Fills. Owner: commands/ (the paint command).
#include <cstdint>
#include <vector>

struct FillState {
    int paint_colour = 0, border_colour = 0;  // 0..9, from the keys F1..F10
    // The picture before the last fill, as a whole-screen block: undo in screen-create mode
    // puts it back even when a window or a page has used the shared save buffer since (empty
    // until a fill is made).
    std::vector<std::uint8_t> fill_picture;
};
