#pragma once
// The adapter's character set (code page 437) by the Unicode characters that look the same,
// so that text sources can show line-drawing characters as themselves.
#include <cstdint>
#include <optional>

// The character code that shows `code_point`; nothing when the set has no such character.
// Printable ASCII maps to itself.
std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point);
