#pragma once
// Screen image files: 0xFD, segment, offset, length, the display memory bytes, 0x1A, filler
// to the end of the last 128-byte record.
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

// The file that holds `length` bytes of display memory from `offset`; the caller checks that
// they lie inside it.
std::vector<std::uint8_t> screen_image_file(const DisplayMemory& memory, int offset, int length);
