#pragma once
// The adapter's character set (code page 437) by the Unicode characters that look the same,
// so that text sources can show line-drawing characters as themselves.
#include <cstdint>
#include <optional>

// The character code that shows `code_point`; nothing when the set has no such character.
// Printable ASCII maps to itself.
std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point);

// The Unicode character that character `code` of the set shows (0 is U+0000).
char32_t unicode_from_cp437(std::uint8_t code);
