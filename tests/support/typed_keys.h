#pragma once
// Keys for a queued-keys host: each character of a text as one key press.
#include <deque>
#include <string>
#include <string_view>

inline std::deque<std::string> typed(std::string_view text) {
    std::deque<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}
