#pragma once
// Screen image files: 0xFD, segment, offset, length, the display memory bytes, 0x1A, filler
// to the end of the last 128-byte record.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/adapter.h"

// The display mode, palette and background a picture was made for. No reader gives the
// filler after the 0x1A mark a meaning, so they are kept there, as a line of text.
struct ImageColours {
    int mode = 1;        // 1: 320x200, 2: 640x200
    int palette = 0;     // as Shift-F2 steps it
    int background = 0;  // as Shift-F1 steps it
    bool operator==(const ImageColours&) const = default;
};

// The file that holds `length` bytes of display memory from `offset` (the caller checks that
// they lie inside it), with the colours in its filler when given.
std::vector<std::uint8_t> screen_image_file(const DisplayMemory& memory, int offset, int length,
                                            const std::optional<ImageColours>& colours = {});

// The colours kept after the image's 0x1A mark, if `trailer` (the bytes from that mark on)
// holds them.
std::optional<ImageColours> kept_image_colours(std::span<const std::uint8_t> trailer);
