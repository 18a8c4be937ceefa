#pragma once
// The prompt window last opened and the picture under it. Owner: screen/ (PromptWindow).
#include <cstdint>
#include <vector>

struct WindowState {
    int left = 0, top = 0, right = 0, bottom = 0;
    int style = 1;
    std::vector<std::uint8_t> block = std::vector<std::uint8_t>(8004);
};
