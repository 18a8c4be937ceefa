#pragma once
// The colour graphics adapter's state: display memory, its two registers and the text cursor.
#include <array>
#include <cstdint>

constexpr int display_memory_size = 16384;
using DisplayMemory = std::array<std::uint8_t, display_memory_size>;

struct Adapter {
    DisplayMemory memory{};
    std::uint8_t mode_control = 0x0A;  // port 0x3D8
    std::uint8_t color_select = 0x00;  // port 0x3D9
    // The blinking underline at a text cell, drawn over the picture and never stored in
    // display memory. Cell row 0..24, column 0..39 or 0..79 as the mode has them.
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_shown = false;
};

// Byte offset of scan line y (0..199) in graphics modes: even lines in the first bank,
// odd lines in the second at 0x2000.
constexpr int scan_line_offset(int y) {
    return 0x2000 * (y & 1) + 80 * (y >> 1);
}
// The same for each of the 200 lines, looked up where every pixel of a line or glyph needs it.
constexpr auto scan_line_offsets = [] {
    std::array<int, 200> offsets{};
    for (int y = 0; y < 200; ++y) offsets[static_cast<std::size_t>(y)] = scan_line_offset(y);
    return offsets;
}();
