#pragma once
// The 8x8 character set of all 256 code page 437 characters, built at compile time from its
// text source (data/font8x8.txt).
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

using Glyph = std::array<std::uint8_t, 8>;
using GlyphTable = std::array<Glyph, 256>;

// Row 0 at the top; bit 7 is the leftmost pixel.
const std::array<std::uint8_t, 8>& char_glyph(std::uint8_t code);

struct CharFontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace char_font_detail {

// Throws; at compile time a malformed source stops the build here. A code >= 0 ends the text.
[[noreturn]] void malformed(int line_number, const char* what, int code = -1);

constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "0xHH" at the start of a header line, followed by the end of the line or a blank.
constexpr int header_code(std::string_view line) {
    if (line.size() < 4 || line[0] != '0' || line[1] != 'x') return -1;
    const int high = hex_digit(line[2]), low = hex_digit(line[3]);
    if (high < 0 || low < 0) return -1;
    if (line.size() > 4 && line[4] != ' ') return -1;
    return high * 16 + low;
}

}  // namespace char_font_detail

// Reads the font source: for every code 0x00..0xFF in order a header line "0xHH label" and
// eight rows of eight '.' or '#'. Blank lines and lines starting with ';' are skipped.
// Anything else throws CharFontError naming the line (at compile time: does not compile).
constexpr GlyphTable parse_char_font(std::string_view source) {
    using char_font_detail::malformed;
    GlyphTable table{};
    int next_code = 0;  // the header expected next
    int rows_read = 8;  // rows of the current glyph; 8 when none is open
    int line_number = 0;
    while (!source.empty()) {
        // A plain loop: g++ 12 cannot evaluate string_view::find over this at compile time.
        std::size_t end = 0;
        while (end < source.size() && source[end] != '\n') ++end;
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end < source.size() ? end + 1 : end);
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (rows_read == 8 && (line.empty() || line[0] == ';')) continue;

        if (rows_read < 8) {
            if (line.size() != 8) malformed(line_number, "a glyph row needs 8 columns");
            std::uint8_t bits = 0;
            for (char c : line) {
                if (c != '.' && c != '#')
                    malformed(line_number, "a glyph row holds only '.' and '#'");
                bits = static_cast<std::uint8_t>(bits << 1 | (c == '#' ? 1 : 0));
            }
            table[static_cast<std::size_t>(next_code - 1)][static_cast<std::size_t>(rows_read++)] =
                bits;
            continue;
        }
        const int code = char_font_detail::header_code(line);
        if (code < 0) malformed(line_number, "expected a header line such as \"0x41 A\"");
        if (code != next_code) malformed(line_number, "expected the glyph of code ", next_code);
        ++next_code;
        rows_read = 0;
    }
    if (rows_read < 8) malformed(line_number, "the last glyph has fewer than 8 rows");
    if (next_code != 256) malformed(line_number, "the font ends before code 255");
    return table;
}
