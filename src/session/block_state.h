#pragma once
// The copied block and how it is put down. Owners: records/ (the block's pixels, take_block;
// the put action and the menu's bar, set_put_action and set_action_menu_pos) and commands/
// (GET's rectangle).
#include <cstdint>
#include <string>
#include <vector>

struct BlockState {
    std::vector<std::uint8_t> copy_block = std::vector<std::uint8_t>(16004);
    float left = 0, top = 0, right = 0, bottom = 0;
    int put_action = 2;
    int action_menu_pos = 2;
    std::string action_menu = " PSET   PRESET   XOR     OR     AND";
};
