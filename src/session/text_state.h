#pragma once
// The loaded stroke font and the pen that draws its glyphs. Owner: text/ (set_text_scale,
// set_text_placement, set_font_ext and the font loader).
#include <string>

#include "session/text_list.h"

struct TextState {
    TextList glyph_table{};      // 1..99: glyphs of codes 32..130; 100: the cell-size item
    std::string font_file_name;  // "font." or "FONT." and the extension; empty: none loaded
    int cell_width = 0, cell_height = 0;  // the font's cell, 1..99 once a font is loaded
    float pen_x = 0, pen_y = 0, target_x = 0, target_y = 0;
    float origin_x = 0, origin_y = 0;
    float scale_x = 1, scale_y = 1;
    float angle = 0;
    char stroke_direction = 0;  // U E R F D G L H, or 0 for none yet
    std::string font_ext;
};
