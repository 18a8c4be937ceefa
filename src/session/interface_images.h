#pragma once
// The interface images captured at start-up. Owner: dispatch/ (start-up captures them).
#include <cstdint>
#include <vector>

struct InterfaceImages {
    std::vector<std::uint8_t> cursor_sprite = std::vector<std::uint8_t>(22);
    std::vector<std::uint8_t> menu_highlight = std::vector<std::uint8_t>(162);
    std::vector<std::uint8_t> colour_marker = std::vector<std::uint8_t>(44);
};
