#pragma once
// The last key read. Owner: dispatch/ (the main loop) and the key loops that run their own.
#include <string>

struct KeyState {
    std::string key_text;
    float key_char = 0, key_scan = 0;
};
