#pragma once
// The five fonts that come with the program: which Hershey glyphs each takes and how it puts
// them into its cell.
#include <vector>

#include "glyph_code.h"
#include "glyph_edits.h"

// Characters taken from another Hershey file than the font's own, where its own glyphs are
// too like their neighbours.
struct Borrowed {
    const char* characters;
    const char* source;
};

struct Edited {
    const char* characters;
    GlyphEdit edit;
};

struct FontDesign {
    const char* extension;
    const char* name;
    const char* source;  // Hershey file
    CellFit fit;
    double outline_radius;  // 0: the strokes themselves
    std::vector<Borrowed> borrowed = {};
    double dot_clearance = 0;  // 0: dots as drawn; else the dots of i, j, ! and ?: clear_dots
    std::vector<Edited> edited = {};  // applied in turn, before single_weight
    double single_weight = 0;         // 0: lines drawn double for weight stay double
};

const std::vector<FontDesign>& font_designs();
