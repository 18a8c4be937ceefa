#pragma once
// The colour graphics adapter's state: display memory and its two registers.
#include <array>
#include <cstdint>

constexpr int display_memory_size = 16384;
using DisplayMemory = std::array<std::uint8_t, display_memory_size>;

struct Adapter {
    DisplayMemory memory{};
    std::uint8_t mode_control = 0x0A;  // port 0x3D8
    std::uint8_t color_select = 0x00;  // port 0x3D9
};

// Byte offset of scan line y (0..199) in graphics modes: even lines in the first bank,
// odd lines in the second at 0x2000.
constexpr int scan_line_offset(int y) { return 0x2000 * (y & 1) + 80 * (y >> 1); }
