#pragma once
// The 8x8 character set of all 256 code page 437 characters (data/embedded/font8x8.txt).
#include <array>
#include <cstdint>

// Row 0 at the top; bit 7 is the leftmost pixel.
const std::array<std::uint8_t, 8>& char_glyph(std::uint8_t code);
