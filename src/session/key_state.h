#pragma once
// The last key read. Owner: frame/ (read_command_key, which every key loop reads through).
#include <string>

struct KeyState {
    std::string key_text;
    int key_char = 0, key_scan = 0;  // the first and the last byte of key_text
};
