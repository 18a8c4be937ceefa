#pragma once
// What a screen image can look like in a display mode: for each palette and background the
// program can set, the pixel grid and the colours of its pixel values.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

struct ScreenLook {
    int mode = 1;  // the display mode the program is in
    int palette = 0, background = 0;
    int width = 320;                         // pixels a row: 320 (four colours) or 640 (two)
    int levels = 4;                          // pixel values 0..levels-1
    std::array<std::uint32_t, 4> colours{};  // 0xRRGGBB of each value
};

// Every look the mode allows, as Shift-F2 and Shift-F1 set them. 320x200: palettes 0-2 with
// backgrounds 0-31, and palette 3 (the memory shown as 640x200) with the 16 lit colours.
// 640x200: the two-colour palette with the 16 lit colours (palettes 1 and 2 show that mode's
// memory as four colours, not as the picture).
std::vector<ScreenLook> screen_looks(int mode);

// The look of one setting; false in `allowed` terms when the mode has no such setting.
bool look_allowed(int mode, int palette, int background);
ScreenLook screen_look(int mode, int palette, int background);

// What the program starts with: palette 0 on background 8 (640x200: white on black).
ScreenLook default_look(int mode);

// The display memory that shows `values` (width x 200, row by row) in the look's grid.
DisplayMemory display_memory_of(const ScreenLook& look, const std::vector<std::uint8_t>& values);
