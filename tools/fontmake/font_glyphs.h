#pragma once
// A font design made into glyphs: the Hershey glyphs chosen, edited and fitted into the cell,
// and the font file that holds them.
#include <string>
#include <vector>

#include "font_designs.h"

// Codes 32..130 in turn. Throws std::runtime_error when a Hershey file cannot be read or holds
// too few glyphs.
std::vector<FittedGlyph> make_glyphs(const FontDesign& design, const std::string& hershey_dir);

// The font file: each glyph as a quoted item on a line, the cell size, the end mark and the
// filler to whole records.
std::string font_file(const FontDesign& design, const std::vector<FittedGlyph>& glyphs);
