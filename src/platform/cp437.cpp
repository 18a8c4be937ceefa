/*
 * Converts between the adapter's character codes and the Unicode characters that look like them.
 * Codes 0x20 to 0x7E equal their ASCII values and need no table; two constant tables cover the
 * codes on either side, and both directions index the same tables, so an edit to one entry changes
 * both.
 */
#include "platform/cp437.h"

#include <array>

namespace {

// Codes 0x01..0x1F, then 0x7F..0xFF.
constexpr std::array<char32_t, 31> low_glyphs = {
    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼', U'►',
    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// The index is the code minus 0x7F, so entry 128 is code 0xFF. Dropping an entry would still
// compile: later characters shift down one code and the last becomes U+0000.
constexpr std::array<char32_t, 129> high_glyphs = {
    U'⌂', U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',     U'ê', U'ë', U'è', U'ï', U'î', U'ì',
    U'Ä', U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',     U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£',
    U'¥', U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',     U'ª', U'º', U'¿', U'⌐', U'¬', U'½',
    U'¼', U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',     U'╡', U'╢', U'╖', U'╕', U'╣', U'║',
    U'╗', U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',     U'─', U'┼', U'╞', U'╟', U'╚', U'╔',
    U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',     U'╙', U'╘', U'╒', U'╓', U'╫', U'╪',
    U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',     U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',
    U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',     U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷',
    U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<std::uint8_t>(code_point);
    for (std::size_t i = 0; i < low_glyphs.size(); ++i) {
        if (low_glyphs[i] == code_point) return static_cast<std::uint8_t>(i + 1);
    }
    // For example U'é' is at index 3, giving 0x7F + 3 = 0x82.
    for (std::size_t i = 0; i < high_glyphs.size(); ++i) {
        if (high_glyphs[i] == code_point) return static_cast<std::uint8_t>(0x7F + i);
    }
    return std::nullopt;
}

// Code 0 has no table entry and comes back as U+0000, which cp437_from_unicode does not map back.
char32_t unicode_from_cp437(std::uint8_t code) {
    if (code >= 0x7F) return high_glyphs[code - 0x7F];
    if (code >= 0x20 || code == 0) return code;
    return low_glyphs[code - 1];
}
