// Fitting Hershey glyphs into a cell and writing them as pen moves.
#include "glyph_code.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Squeezes the part of y beyond `limit` (on the far side of `base`) so that `extreme` lands
// on `limit`.
double squeeze(double y, double base, double limit, double extreme) {
    // No ink on the limit's side of `base`, so nothing to squeeze. It also catches `extreme` equal
    // to `base`, which would make the division below one by zero.
    if ((limit - base) * (extreme - base) <= 0) return y;
    // Ink that already fits keeps its size: this only ever shrinks.
    if (std::fabs(extreme - base) <= std::fabs(limit - base)) return y;
    // Points on the other side of `base` stay put, so fit_to_cell can squeeze towards the top and
    // the bottom in two separate calls.
    if ((y - base) * (limit - base) <= 0) return y;
    // With base 9, limit -12 and extreme -16, a y of -16 lands on -12 and a y of -3.5 on -1.5.
    return base + (y - base) * (limit - base) / (extreme - base);
}

// A length of one is written as the bare letter: "U" for one unit up, "U2" for two.
std::string count_text(int n) {
    return n == 1 ? std::string() : std::to_string(n);
}

// Writes the step from `pen` to `to` in the shortest form that fits: (3,0) gives R3, (2,-2) gives
// E2, (3,-1) gives M3,-1. `pen` is updated in the caller, as every move is relative to the one
// before.
void append_move(std::string& out, CellPoint& pen, CellPoint to, bool blank) {
    const int dx = to.x - pen.x, dy = to.y - pen.y;
    if (blank) out += 'B';
    // A stroke may start where the pen already stands. The zero move is still written, so that a B
    // is always followed by a move.
    if (dx == 0 && dy == 0) {
        out += "M0,0";
    } else if (dx == 0) {
        out += (dy < 0 ? 'U' : 'D') + count_text(std::abs(dy));
    } else if (dy == 0) {
        out += (dx > 0 ? 'R' : 'L') + count_text(std::abs(dx));
    } else if (dx == dy) {
        // Equal steps in x and y are diagonals: with y growing downward, F runs down and right, H
        // up and left.
        out += (dx > 0 ? 'F' : 'H') + count_text(std::abs(dx));
    } else if (dx == -dy) {
        out += (dx > 0 ? 'E' : 'G') + count_text(std::abs(dx));
    } else {
        out += "M" + std::to_string(dx) + "," + std::to_string(dy);
    }
    pen = to;
}

// The glyph's outermost stroke end on each side is carried out to the cell's edge where it is
// the outermost ink (the join strokes of a script letter). A side whose outermost ink is no
// stroke end (the back of a c) stays as it is: a line added there would stand apart from the
// letter.
void reach_the_edges(std::vector<CellStroke>& strokes, int left_edge, int right_edge,
                     int tolerance) {
    // Both point into `strokes`, so no stroke or point may be added or removed before the last
    // write below.
    CellPoint* entry = nullptr;
    CellPoint* exit = nullptr;
    int leftmost = 1 << 20, rightmost = -(1 << 20);
    for (auto& stroke : strokes) {
        // Lone points are dots: they neither join a neighbour nor count as outermost ink.
        if (stroke.size() < 2) continue;
        for (CellPoint* end : {&stroke.front(), &stroke.back()}) {
            if (!entry || end->x < entry->x) entry = end;
            if (!exit || end->x > exit->x) exit = end;
        }
        for (const CellPoint& p : stroke) {
            leftmost = std::min(leftmost, p.x);
            rightmost = std::max(rightmost, p.x);
        }
    }
    if (!entry) return;
    // With a tolerance of 1, an end at x 5 is carried to the edge when the leftmost ink is at 4,
    // but not when it is at 3.
    if (entry->x - leftmost <= tolerance) entry->x = left_edge;
    // When all stroke ends share one x, as in a lone upright bar, `entry` and `exit` are the same
    // point. It goes to the left edge only, or this line would pull it across to the right.
    if (exit != entry && rightmost - exit->x <= tolerance) exit->x = right_edge;
}

}  // namespace

// Works in Hershey units, before outlining and fitting. Each stroke is judged by its bounding box,
// and one no larger than 2.5 units both ways counts as a dot.
HersheyGlyph clear_dots(const HersheyGlyph& glyph, const CellFit& fit, double clearance) {
    struct Box {
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    };
    const auto box_of = [](const HersheyStroke& stroke) {
        Box b;
        for (const auto& p : stroke) {
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
        }
        return b;
    };
    const auto is_dot = [](const Box& b) {
        return b.right - b.left <= 2.5 && b.bottom - b.top <= 2.5;
    };
    std::size_t lines = 0;
    for (const auto& stroke : glyph.strokes) lines += !is_dot(box_of(stroke));
    if (lines == 0) return glyph;  // a glyph of dots alone (. : and the like) stays as drawn

    HersheyGlyph out = glyph;
    for (auto& stroke : out.strokes) {
        const Box b = box_of(stroke);
        if (!is_dot(b)) continue;
        const double cx = (b.left + b.right) / 2;
        double top = 0;
        // With the top at -12, a dot whose lowest point is at -9 or higher is taken for the dot of
        // an i or j.
        if (b.bottom <= fit.top + 3) {
            top = fit.top;
        } else if (b.top >= fit.baseline - 3) {
            // The mark fills the last unit above the baseline. With the baseline at 9 and a
            // clearance of 3 it spans 8 to 9, and stroke points lower than 5 are raised to 5.
            top = fit.baseline - 1;
            for (auto& line : out.strokes) {
                if (is_dot(box_of(line))) continue;
                for (auto& p : line) {
                    // Only points over the dot, give or take a unit, are raised; the rest of the
                    // stroke keeps its shape.
                    if (p.x >= b.left - 1 && p.x <= b.right + 1)
                        p.y = std::min(p.y, top - clearance);
                }
            }
        } else {
            continue;
        }
        // The new mark is 2 by 1 units, so it still passes is_dot and is not raised as a line when
        // a later dot is handled.
        stroke = {
            {cx - 1, top}, {cx + 1, top}, {cx + 1, top + 1}, {cx - 1, top + 1}, {cx - 1, top}};
    }
    return out;
}

namespace {

// `length` is the squared length. `t` is how far along the segment the nearest point lies, clamped
// so that points past an end are measured to that end: from (5,4) to the segment (0,0)-(2,0), t is
// 2.5, becomes 1, and the distance is 5.
double distance_to_segment(HersheyPoint p, HersheyPoint a, HersheyPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distance_to_strokes(HersheyPoint p, const std::vector<HersheyStroke>& strokes) {
    // With no strokes kept yet the result stays huge, so the first stroke of a glyph is never
    // taken for a double in single_weight.
    double nearest = 1e9;
    for (const auto& stroke : strokes) {
        if (stroke.size() == 1)
            nearest = std::min(nearest, std::hypot(p.x - stroke[0].x, p.y - stroke[0].y));
        for (std::size_t i = 1; i < stroke.size(); ++i)
            nearest = std::min(nearest, distance_to_segment(p, stroke[i - 1], stroke[i]));
    }
    return nearest;
}

}  // namespace

// Stroke order decides which of two parallel lines survives: the earlier one. A stroke is compared
// only with strokes finished before it, so its own segments cannot cancel each other.
HersheyGlyph single_weight(const HersheyGlyph& glyph, double within) {
    HersheyGlyph out = glyph;
    out.strokes.clear();
    for (const auto& stroke : glyph.strokes) {
        // A segment goes when both its ends and its middle lie along a stroke kept already.
        std::vector<HersheyStroke> pieces(1);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const HersheyPoint a = stroke[i - 1], b = stroke[i];
            // The middle matters for a line such as the bar of an H: both its ends touch kept
            // strokes, but its middle is far from them, so it stays.
            const HersheyPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
            const bool doubled = distance_to_strokes(a, out.strokes) <= within &&
                                 distance_to_strokes(b, out.strokes) <= within &&
                                 distance_to_strokes(middle, out.strokes) <= within;
            if (doubled) {
                // A dropped segment splits the stroke. A new piece is opened only if the current
                // one has points, so several drops in a row leave no string of empty pieces.
                if (!pieces.back().empty()) pieces.emplace_back();
                continue;
            }
            if (pieces.back().empty()) pieces.back().push_back(a);
            pieces.back().push_back(b);
        }
        // A one-point stroke has no segments for the loop to see, so it is copied whole.
        if (stroke.size() == 1) pieces.back() = stroke;
        for (auto& piece : pieces) {
            if (!piece.empty()) out.strokes.push_back(piece);
        }
    }
    return out;
}

namespace {

// The line at `from` moved to `to`, the rest between the baseline and the top following them
// piecewise linearly.
double x_line_moved(double y, const CellFit& fit, double from, double to) {
    // Descenders are never moved, and equal lines mean no change, which is how fit_for switches
    // the lift off for all but small letters.
    if (from == to || y >= fit.baseline) return y;
    // With baseline 9, top -12 and the line moved from -5 to -8, a y of 2 becomes 0.5, -8.5
    // becomes -10, and both baseline and top stay fixed.
    if (y >= from)
        return fit.baseline + (y - fit.baseline) * (to - fit.baseline) / (from - fit.baseline);
    return to + (y - from) * (fit.top - to) / (fit.top - from);
}

}  // namespace

double lifted(double y, const CellFit& fit) {
    return x_line_moved(y, fit, fit.x_line, fit.x_line_to);
}

// The same map with its two lines exchanged, which makes it the inverse of lifted. pc_extras uses
// it to place marks so that they land where wanted once fit_to_cell has lifted them.
double unlifted(double y, const CellFit& fit) {
    return x_line_moved(y, fit, fit.x_line_to, fit.x_line);
}

int cell_width_units(const CellFit& fit) {
    return static_cast<int>(std::lround(fit.width * fit.units));
}

int cell_height_units(const CellFit& fit) {
    return static_cast<int>(std::lround((fit.bottom - fit.top) * fit.units));
}

// Finds the ink's extent, picks a horizontal scale and shift, then maps, squeezes and rounds each
// point to font units.
FittedGlyph fit_to_cell(const HersheyGlyph& glyph, const CellFit& fit) {
    double ink_left = 1e9, ink_right = -1e9, ink_top = 1e9, ink_bottom = -1e9;
    for (const auto& stroke : glyph.strokes) {
        for (const auto& point : stroke) {
            ink_left = std::min(ink_left, point.x);
            ink_right = std::max(ink_right, point.x);
            // The top is measured after lifting because squeeze sees lifted values. The bottom
            // needs no lift: nothing below the baseline moves.
            ink_top = std::min(ink_top, lifted(point.y, fit));
            ink_bottom = std::max(ink_bottom, point.y);
        }
    }
    double advance = glyph.right - glyph.left;
    double left = glyph.left;
    // Without a usable advance the ink's own width stands in for it. The floor of 1 keeps the
    // division below sound, also for a glyph with no strokes.
    if (advance <= 0) {
        advance = std::max(1.0, ink_right - ink_left);
        left = ink_left;
    }
    const double room = std::max(1.0, fit.width - fit.gap), margin = (fit.width - room) / 2;
    // A cell of 20 with a gap of 2 has room for 18: an advance of 24 is scaled by 0.75 in either
    // mode, while one of 9 is doubled only with `stretch`. A stretch limit of 1.5 would hold it
    // there and mark the glyph as joined.
    double scale = fit.stretch ? room / advance : std::min(1.0, room / advance);
    const bool joined = fit.stretch && fit.stretch_limit > 0 && scale > fit.stretch_limit;
    if (joined) scale = fit.stretch_limit;
    double shift = (fit.width - advance * scale) / 2 - left * scale;
    // Ink beyond the margins is brought inside the cell as well, clear of the gap.
    if (!glyph.strokes.empty()) {
        double a = ink_left * scale + shift, b = ink_right * scale + shift;
        // Ink too wide for the room is rescaled by its own width. Otherwise a shift is enough, and
        // since the ink fits, moving one side in cannot push the other out.
        if (b - a > room) {
            scale = room / (ink_right - ink_left);
            shift = margin - ink_left * scale;
        } else if (a < margin) {
            shift += margin - a;
        } else if (b > margin + room) {
            shift -= b - (margin + room);
        }
    }
    std::vector<CellStroke> out;
    for (const auto& stroke : glyph.strokes) {
        CellStroke cell;
        for (const auto& point : stroke) {
            double y = squeeze(lifted(point.y, fit), fit.baseline, fit.top, ink_top);
            y = squeeze(y, fit.baseline, fit.bottom, ink_bottom);
            const double x = point.x * scale + shift;
            // Cell y is counted from the bottom: with bottom 16 and one font unit per Hershey
            // unit, a baseline of 9 becomes -7.
            CellPoint p{static_cast<int>(std::lround(x * fit.units)),
                        static_cast<int>(std::lround((y - fit.bottom) * fit.units))};
            p.x = std::clamp(p.x, 0, cell_width_units(fit));
            p.y = std::clamp(p.y, -cell_height_units(fit), 0);
            // Neighbouring points that round to the same spot are merged. A tiny stroke may shrink
            // to one point, which encode_glyph then writes as a dot.
            if (cell.empty() || !(cell.back() == p)) cell.push_back(p);
        }
        out.push_back(cell);
    }
    FittedGlyph fitted{out, out};
    if (joined) {
        reach_the_edges(fitted.joined, static_cast<int>(std::lround(margin * fit.units)),
                        static_cast<int>(std::lround((margin + room) * fit.units)),
                        static_cast<int>(std::lround(fit.units)));
    }
    return fitted;
}

// A stroke (2,-3)-(5,-3) in a cell 8 wide gives BM2,-3R3BF3: blank move, line, blank move to the
// next cell.
std::string encode_glyph(const std::vector<CellStroke>& strokes, int width) {
    std::string out;
    CellPoint pen{0, 0};
    for (const auto& stroke : strokes) {
        if (stroke.empty()) continue;
        append_move(out, pen, stroke.front(), true);
        if (stroke.size() == 1) out += "M0,0";  // a dot
        for (std::size_t i = 1; i < stroke.size(); ++i) append_move(out, pen, stroke[i], false);
    }
    const CellPoint next{width, 0};
    // Left out when the last stroke already ends at the next cell's start. A glyph without strokes
    // becomes this move alone, such as BR20.
    if (!(pen == next) || out.empty()) append_move(out, pen, next, true);
    return out;
}
