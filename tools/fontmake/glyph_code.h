#pragma once
// From Hershey strokes to the program's glyph language in a fixed cell.
#include <string>
#include <vector>

#include "hershey.h"

struct CellPoint {
    int x = 0, y = 0;  // font units from the cell's bottom-left corner; up is negative
    bool operator==(const CellPoint&) const = default;
};
using CellStroke = std::vector<CellPoint>;

// How a font's glyphs are put into its cell. Hershey y values are mapped so that `top` lands
// on the cell's top and `bottom` on its bottom; a glyph reaching beyond them is squeezed
// towards the baseline. Glyphs wider than the cell are narrowed; with `stretch` every glyph is
// widened or narrowed to the full cell (joined script letters then meet).
struct CellFit {
    double top = -12, baseline = 9, bottom = 16;
    double width = 20;  // cell width in Hershey units
    double units = 1;   // font units per Hershey unit
    bool stretch = false;
    // Lines at `x_line` move to `x_line_to`, the rest between baseline and top following
    // them: small letters made taller stay legible in small frames.
    double x_line = 0, x_line_to = 0;
    // Blank kept between neighbouring glyphs (Hershey units, half on each side), so that
    // letters drawn small do not run together.
    double gap = 0;
    // With `stretch`, no glyph is widened more than this (0: no limit); a narrower glyph is
    // joined to the cell's edges by its ends instead: a small l or e stretched to the full
    // cell reads as a wide loop, one like the other.
    double stretch_limit = 0;
};

// Dots kept clear of the strokes beside them, so that i, j, ! and ? (the glyphs it is meant
// for) stay apart from l, ] and the like in small frames: a dot near the top (the dot of i and j)
// becomes a flat mark on the cell's top line, a dot on the baseline under a stroke (! and ?) a flat
// mark on the baseline with the stroke above it ending `clearance` units higher.
HersheyGlyph clear_dots(const HersheyGlyph& glyph, const CellFit& fit, double clearance);

// One line where the design draws two side by side for weight: every piece of a stroke that
// runs within `within` units of the strokes kept before it is dropped. In small frames the
// doubled lines fill the letters' openings.
HersheyGlyph single_weight(const HersheyGlyph& glyph, double within);

int cell_width_units(const CellFit& fit);
int cell_height_units(const CellFit& fit);
// A Hershey y as the lifted small letters have it, and back.
double lifted(double y, const CellFit& fit);
double unlifted(double y, const CellFit& fit);

// A glyph in its cell: its own strokes, and the same strokes with the ends that join it to its
// neighbours carried out to the cell's edges (the same as `own` where the font does not join).
struct FittedGlyph {
    std::vector<CellStroke> own, joined;
};
FittedGlyph fit_to_cell(const HersheyGlyph& glyph, const CellFit& fit);
// The glyph string: each stroke as a blank move to its start and drawn moves, then a blank
// move to (width, 0), the start of the next cell.
std::string encode_glyph(const std::vector<CellStroke>& strokes, int width);
