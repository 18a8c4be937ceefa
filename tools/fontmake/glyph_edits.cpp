// Small changes to single Hershey glyphs.
#include "glyph_edits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// Drops `head` points from the start of the first stroke and `tail` points from the end of the
// last, leaving each at least two points.
GlyphEdit trimmed(int head, int tail) {
    // The numbers are captured by value because the edit runs after this call has returned.
    return [head, tail](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        if (out.strokes.empty()) return out;
        HersheyStroke& first = out.strokes.front();
        // std::ssize is signed, so a one-point stroke gives -1 here and is left alone instead of
        // wrapping to a huge count.
        const auto from_front = std::min<std::ptrdiff_t>(head, std::ssize(first) - 2);
        if (from_front > 0) first.erase(first.begin(), first.begin() + from_front);
        HersheyStroke& last = out.strokes.back();
        // In a glyph of one stroke this counts what the first cut left: of 5 points with head 2
        // and tail 2, three remain, then only one more goes.
        const auto from_back = std::min<std::ptrdiff_t>(tail, std::ssize(last) - 2);
        if (from_back > 0) last.erase(last.end() - from_back, last.end());
        return out;
    };
}

// `stroke` counts from 0 in the glyph as it stands when the edit runs, so an earlier edit that
// adds or drops strokes shifts the numbers. An index past the end changes nothing.
GlyphEdit stroke_end_trimmed(std::size_t stroke, int tail) {
    return [stroke, tail](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        if (stroke >= out.strokes.size()) return out;
        HersheyStroke& points = out.strokes[stroke];
        const auto from_back = std::min<std::ptrdiff_t>(tail, std::ssize(points) - 2);
        if (from_back > 0) points.erase(points.end() - from_back, points.end());
        return out;
    };
}

// Puts a bar 2 * `half` wide across both ends of each straight vertical stroke. The bars go after
// the existing strokes, whose indexes stay valid for later edits.
GlyphEdit serifed(double half) {
    return [half](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        for (const auto& stroke : glyph.strokes) {
            // Exact comparison: a stroke that leans at all, or has more than two points, gets no
            // serifs.
            if (stroke.size() != 2 || stroke[0].x != stroke[1].x) continue;
            for (const HersheyPoint& end : stroke)
                out.strokes.push_back({{end.x - half, end.y}, {end.x + half, end.y}});
        }
        return out;
    };
}

// Pulls points towards the glyph's vertical middle line, not at all at `from` and below, fully at
// `to` and above, and in proportion between.
GlyphEdit narrowed_above(double from, double to, double factor) {
    return [from, to, factor](const HersheyGlyph& glyph) {
        double left = 1e9, right = -1e9;
        for (const auto& stroke : glyph.strokes) {
            for (const auto& p : stroke) left = std::min(left, p.x), right = std::max(right, p.x);
        }
        const double middle = (left + right) / 2;
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) {
                // y grows downward: `to` is above `from`.
                const double t = std::clamp((from - p.y) / (from - to), 0.0, 1.0);
                // With factor 0.6, a point halfway between the two lines has t 0.5 and keeps 0.8
                // of its distance: 5 units from the middle becomes 4.
                p.x = middle + (p.x - middle) * (1 - t * (1 - factor));
            }
        }
        return out;
    };
}

GlyphEdit dots_raised(double up) {
    return [up](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (const auto& p : stroke) {
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            }
            // A dot is told by size alone, at most 2.5 units each way, so a short dash of that
            // size is raised too.
            if (right - left > 2.5 || bottom - top > 2.5) continue;
            for (auto& p : stroke) p.y -= up;
        }
        return out;
    };
}

// Replaces the foot of each straight vertical stroke by a curve to the right, and drops the flat
// serif on the foot line that would cross it.
GlyphEdit tailed(double radius) {
    return [radius](const HersheyGlyph& glyph) {
        double foot = -1e9;
        for (const auto& stroke : glyph.strokes) {
            for (const auto& p : stroke) foot = std::max(foot, p.y);
        }
        HersheyGlyph out = glyph;
        out.strokes.clear();
        for (const auto& stroke : glyph.strokes) {
            // `foot` is copied from one of these points, so comparing for equality is exact.
            const bool serif = stroke.size() == 2 && stroke[0].y == foot && stroke[1].y == foot;
            if (serif) continue;
            HersheyStroke kept = stroke;
            const bool upright = stroke.size() == 2 && stroke[0].x == stroke[1].x;
            // The curve is appended at the stroke's end, so an upright drawn from the foot upwards
            // is turned round first.
            if (upright && kept.front().y == foot) std::swap(kept.front(), kept.back());
            if (upright && kept.back().y == foot) {
                const double x = kept.back().x;
                // With foot 9 and radius 4 the upright stops at y 5, and the curve goes on through
                // (x+1.2, 7.8) and (x+4, 9) to (x+6.4, 7.4).
                kept.back().y = foot - radius;
                for (const auto& [dx, dy] : {std::pair{0.3, 0.3}, {1.0, 0.0}, {1.6, 0.4}})
                    kept.push_back({x + dx * radius, foot - dy * radius});
            }
            out.strokes.push_back(kept);
        }
        return out;
    };
}

namespace {

// Starts inside out, so that the first point sets all four sides. Without points `left` stays
// greater than `right`.
struct InkBox {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};

InkBox ink_box(const HersheyGlyph& glyph) {
    InkBox b;
    for (const auto& stroke : glyph.strokes) {
        for (const auto& p : stroke) {
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
        }
    }
    return b;
}

// The test shared by broken, without_uprights and bar_only_outside: exactly two points, the same
// x, and some height. A vertical part within a longer stroke does not count.
bool upright(const HersheyStroke& stroke) {
    return stroke.size() == 2 && stroke[0].x == stroke[1].x && stroke[0].y != stroke[1].y;
}

}  // namespace

GlyphEdit slashed(double inset) {
    return [inset](const HersheyGlyph& glyph) {
        const InkBox b = ink_box(glyph);
        const double dx = (b.right - b.left) * inset, dy = (b.bottom - b.top) * inset;
        HersheyGlyph out = glyph;
        out.strokes.push_back({{b.left + dx, b.bottom - dy}, {b.right - dx, b.top + dy}});
        return out;
    };
}

// Opens a gap in the middle of each upright: one from -12 to 8 with a gap of 4 becomes -12 to -4
// and 0 to 8. Both parts take the old stroke's place, so the strokes after it move up by one
// index.
GlyphEdit broken(double gap) {
    return [gap](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        out.strokes.clear();
        for (const auto& stroke : glyph.strokes) {
            if (!upright(stroke)) {
                out.strokes.push_back(stroke);
                continue;
            }
            const double top = std::min(stroke[0].y, stroke[1].y);
            const double bottom = std::max(stroke[0].y, stroke[1].y);
            const double middle = (top + bottom) / 2, x = stroke[0].x;
            out.strokes.push_back({{x, top}, {x, middle - gap / 2}});
            out.strokes.push_back({{x, middle + gap / 2}, {x, bottom}});
        }
        return out;
    };
}

// May leave a glyph with no strokes at all, which fit_to_cell and encode_glyph accept as a blank
// cell.
GlyphEdit without_uprights() {
    return [](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        std::erase_if(out.strokes, upright);
        return out;
    };
}

// Hangs a line down and to the left from the highest point: a length of 5 goes 5 left and 4 down.
// Among equally high points the first one met is used.
GlyphEdit flagged(double length) {
    return [length](const HersheyGlyph& glyph) {
        HersheyPoint top{0, 1e9};
        for (const auto& stroke : glyph.strokes) {
            for (const auto& p : stroke) {
                if (p.y < top.y) top = p;
            }
        }
        HersheyGlyph out = glyph;
        out.strokes.push_back({top, {top.x - length, top.y + length * 0.8}});
        return out;
    };
}

// Moves the top and bottom points near the vertical middle line inwards, by `share` of the ink's
// height. For ink 20 wide from x 0, the points concerned lie between x 8 and 12.
GlyphEdit middle_shortened(double share) {
    return [share](const HersheyGlyph& glyph) {
        const InkBox b = ink_box(glyph);
        const double middle = (b.left + b.right) / 2, band = (b.right - b.left) / 10;
        const double move = (b.bottom - b.top) * share;
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) {
                if (std::abs(p.x - middle) > band) continue;
                // Only points exactly on the ink's edge move, so the inner points of a middle
                // stroke stay where they are.
                if (p.y == b.bottom)
                    p.y -= move;
                else if (p.y == b.top)
                    p.y += move;
            }
        }
        return out;
    };
}

// Scales about the centre of the ink: with factor 1.2, ink from 0 to 10 grows to -1 to 11. `left`
// and `right` are not touched, so the advance that fit_to_cell works from stays the same.
GlyphEdit enlarged(double factor) {
    return [factor](const HersheyGlyph& glyph) {
        const InkBox b = ink_box(glyph);
        const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) p = {cx + (p.x - cx) * factor, cy + (p.y - cy) * factor};
        }
        return out;
    };
}

// Keeps of each upright only what sticks out above or below the other strokes. If those span -9 to
// 6, a bar from -13 to 10 leaves -13 to -9 and 6 to 10, and a bar within their height disappears.
GlyphEdit bar_only_outside() {
    return [](const HersheyGlyph& glyph) {
        HersheyGlyph rest = glyph;
        std::erase_if(rest.strokes, upright);
        const InkBox b = ink_box(rest);
        HersheyGlyph out = rest;
        for (const auto& stroke : glyph.strokes) {
            if (!upright(stroke)) continue;
            const double x = stroke[0].x;
            const double top = std::min(stroke[0].y, stroke[1].y);
            const double bottom = std::max(stroke[0].y, stroke[1].y);
            if (top < b.top) out.strokes.push_back({{x, top}, {x, b.top}});
            if (bottom > b.bottom) out.strokes.push_back({{x, b.bottom}, {x, bottom}});
        }
        return out;
    };
}

// Needs two passes: the top of the strokes that are not dots must be known before a dot can be
// judged to stand above them.
GlyphEdit dots_shrunk(double size) {
    return [size](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        double rest_top = 1e9;
        std::vector<bool> is_dot;
        for (const auto& stroke : glyph.strokes) {
            HersheyGlyph one;
            one.strokes = {stroke};
            const InkBox b = ink_box(one);
            is_dot.push_back(b.right - b.left <= 4.5 && b.bottom - b.top <= 4.5);
            if (!is_dot.back()) rest_top = std::min(rest_top, b.top);
        }
        for (std::size_t i = 0; i < out.strokes.size(); ++i) {
            HersheyGlyph one;
            one.strokes = {out.strokes[i]};
            const InkBox b = ink_box(one);
            // Dots level with the letter or below its top are left alone. In a glyph made of dots
            // only, `rest_top` stays huge and every dot qualifies.
            if (!is_dot[i] || b.bottom > rest_top) continue;
            const double across = std::max(b.right - b.left, b.bottom - b.top);
            if (across <= size) continue;
            // Scaled about its top edge, so the space below the dot grows: 4 units across from -12
            // to -8 with size 2 gives -12 to -10.
            const double cx = (b.left + b.right) / 2, factor = size / across;
            for (auto& p : out.strokes[i])
                p = {cx + (p.x - cx) * factor, b.top + (p.y - b.top) * factor};
        }
        return out;
    };
}

// Scales x alone about the ink's centre, so heights still meet the baseline and top. A factor
// below 1 narrows.
GlyphEdit widened(double factor) {
    return [factor](const HersheyGlyph& glyph) {
        const InkBox b = ink_box(glyph);
        const double cx = (b.left + b.right) / 2;
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) p.x = cx + (p.x - cx) * factor;
        }
        return out;
    };
}

GlyphEdit tail_lengthened(double by) {
    return [by](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        if (out.strokes.empty() || out.strokes.back().size() < 2) return out;
        HersheyStroke& tail = out.strokes.back();
        const HersheyPoint a = tail[tail.size() - 2], b = tail.back();
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Two equal end points give no direction to follow, and dividing by their distance would
        // fail.
        if (length > 0)
            tail.back() = {b.x + (b.x - a.x) * by / length, b.y + (b.y - a.y) * by / length};
        return out;
    };
}

// Turns each run of consecutive points within `depth` of the glyph's lowest ink into a single
// point on the bottom line. A stroke that comes down twice gets two points, one for each run.
GlyphEdit pointed_foot(double depth) {
    return [depth](const HersheyGlyph& glyph) {
        const double bottom = ink_box(glyph).bottom;
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            HersheyStroke pointed;
            std::vector<HersheyPoint> low;
            const auto close = [&] {
                if (low.empty()) return;
                double x = 0;
                for (const auto& p : low) x += p.x;
                // The point sits at the mean x of its run: points at 4, 6 and 8 give 6.
                pointed.push_back({x / static_cast<double>(low.size()), bottom});
                low.clear();
            };
            for (const auto& p : stroke) {
                if (p.y >= bottom - depth) {
                    low.push_back(p);
                    continue;
                }
                // The run is closed before this higher point is added, or the foot would come
                // after it and the line would double back.
                close();
                pointed.push_back(p);
            }
            // A stroke may end at the foot, and that last run is still open here.
            close();
            stroke = pointed;
        }
        return out;
    };
}

// Lifts only the single highest point, the first met among equals; its neighbours stay, so the
// peak gets sharper rather than the glyph taller as a whole.
GlyphEdit peak_raised(double up) {
    return [up](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        HersheyPoint* peak = nullptr;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) {
                if (peak == nullptr || p.y < peak->y) peak = &p;
            }
        }
        if (peak != nullptr) peak->y -= up;
        return out;
    };
}

GlyphEdit strokes_dropped(std::size_t first, std::size_t count) {
    return [first, count](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        // Both ends are cut to the strokes there are: of 3 strokes, first 2 and count 5 drops just
        // the last, and first 4 drops none.
        const std::size_t from = std::min(first, out.strokes.size());
        const std::size_t to = std::min(first + count, out.strokes.size());
        out.strokes.erase(out.strokes.begin() + static_cast<std::ptrdiff_t>(from),
                          out.strokes.begin() + static_cast<std::ptrdiff_t>(to));
        return out;
    };
}

// Moves every point that has the given coordinates, in whichever stroke, so strokes meeting there
// stay joined. The match is exact and against the glyph as earlier edits left it: after a scaling
// edit the drawn coordinates may no longer be found.
GlyphEdit points_moved(std::vector<PointMove> moves) {
    return [moves = std::move(moves)](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) {
                for (const PointMove& m : moves) {
                    if (p.x == m.from.x && p.y == m.from.y) {
                        p = m.to;
                        // A moved point is not looked up again, so one entry's target may be
                        // another's source without the two moves chaining.
                        break;
                    }
                }
            }
        }
        return out;
    };
}
