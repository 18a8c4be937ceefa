#pragma once
// The screen as it looks on the monitor, for picture files opened elsewhere: 4:3, each image
// pixel enlarged by nearest neighbour, so every emulated pixel stays a sharp block in the
// palette's colours and a circle round on the screen is round in the file.
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

// 1600x1200: in 320x200 every emulated pixel is a 5x6 block; in the 640-wide modes
// the columns alternate 2 and 3 pixels wide, each row 6 high.
constexpr int seen_width = 1600;
constexpr int seen_height = 1200;

// seen_width x seen_height pixels, row by row, each 0xRRGGBB.
std::vector<std::uint32_t> picture_as_seen(const Adapter& adapter, bool blink_on);

// The same picture as indexes into `colours` (the distinct colours of the rendered screen, at
// most 16), a quarter of the memory of the colours themselves.
struct IndexedPicture {
    std::vector<std::uint32_t> colours;
    std::vector<std::uint8_t> indexes;  // seen_width x seen_height
};
IndexedPicture indexed_picture_as_seen(const Adapter& adapter, bool blink_on);
