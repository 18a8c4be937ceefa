#pragma once
// The 8x8 character set of all 256 code page 437 characters (data/embedded/font8x8.txt).
#include <array>
#include <cstdint>
#include <string_view>

using Glyph = std::array<std::uint8_t, 8>;
using GlyphTable = std::array<Glyph, 256>;

// Row 0 at the top; bit 7 is the leftmost pixel.
const std::array<std::uint8_t, 8>& char_glyph(std::uint8_t code);

// Reads the font source: for every code 0x00..0xFF in order a header line "0xHH label" and
// eight rows of eight '.' or '#'. Blank lines and lines starting with ';' are skipped.
// Anything else throws std::runtime_error naming the line.
GlyphTable parse_char_font(std::string_view source);
