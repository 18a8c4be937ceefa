#pragma once
// UTF-8, the form in which host texts (key scripts, page sources, file names) hold characters.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Character {
    char32_t code_point;
    std::size_t length;  // in bytes
};

// The well-formed character at the start of the text (ASCII included); nothing when its bytes
// are not one: a stray continuation byte, a cut or overlong sequence, a surrogate.
std::optional<Utf8Character> utf8_character(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);
