// The 8x8 character set, parsed from its source by the compiler.
#include "platform/char_font.h"

#include <string>

#include "font8x8_text.h"

void char_font_detail::malformed(int line_number, const char* what, int code) {
    throw CharFontError("font8x8.txt line " + std::to_string(line_number) + ": " + what +
                        (code >= 0 ? std::to_string(code) : ""));
}

namespace {

constexpr GlyphTable glyphs =
    parse_char_font(std::string_view(font8x8_text, sizeof font8x8_text - 1));

}  // namespace

const std::array<std::uint8_t, 8>& char_glyph(std::uint8_t code) {
    return glyphs[code];
}
