#pragma once
// Key scripts: whitespace-separated tokens, "#" comments; each key as read_key delivers it.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct KeyScriptError : std::runtime_error {
    int line;
    KeyScriptError(int line_number, const std::string& message)
        : std::runtime_error(message), line(line_number) {}
};

// Throws KeyScriptError naming the line of the first bad token.
std::vector<std::string> parse_key_script(std::string_view script);
