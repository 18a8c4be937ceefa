// Small changes to single Hershey glyphs.
#include "glyph_edits.h"

#include <algorithm>
#include <cstddef>
#include <utility>

GlyphEdit trimmed(int head, int tail) {
    return [head, tail](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        if (out.strokes.empty()) return out;
        HersheyStroke& first = out.strokes.front();
        // The signed size matters: a one-point stroke gives -1 and is left alone, where an
        // unsigned count would wrap round. Five points with a head of 4 lose only three.
        const auto from_front = std::min<std::ptrdiff_t>(head, std::ssize(first) - 2);
        if (from_front > 0) first.erase(first.begin(), first.begin() + from_front);
        // In a glyph of one stroke this is the same stroke, already shortened at the front. Six
        // points with head 3 and tail 3 lose three, then one, leaving two.
        HersheyStroke& last = out.strokes.back();
        const auto from_back = std::min<std::ptrdiff_t>(tail, std::ssize(last) - 2);
        if (from_back > 0) last.erase(last.end() - from_back, last.end());
        return out;
    };
}

GlyphEdit serifed(double half) {
    return [half](const HersheyGlyph& glyph) {
        HersheyGlyph out = glyph;
        // The loop runs over the input while the bars go to the copy, so adding them does not
        // disturb the iteration. Only strokes of exactly two points with equal x count as upright.
        for (const auto& stroke : glyph.strokes) {
            if (stroke.size() != 2 || stroke[0].x != stroke[1].x) continue;
            for (const HersheyPoint& end : stroke)
                out.strokes.push_back({{end.x - half, end.y}, {end.x + half, end.y}});
        }
        return out;
    };
}

GlyphEdit narrowed_above(double from, double to, double factor) {
    return [from, to, factor](const HersheyGlyph& glyph) {
        double left = 1e9, right = -1e9;
        for (const auto& stroke : glyph.strokes) {
            for (const auto& p : stroke) left = std::min(left, p.x), right = std::max(right, p.x);
        }
        // The middle comes from the ink of the whole glyph, not just its upper part, so both parts
        // stay on one axis.
        const double middle = (left + right) / 2;
        HersheyGlyph out = glyph;
        for (auto& stroke : out.strokes) {
            for (auto& p : stroke) {
                // y grows downward: `to` is above `from`.
                const double t = std::clamp((from - p.y) / (from - to), 0.0, 1.0);
                // With from 0, to -12 and factor 0.8, a point at y -6 has t 0.5 and keeps 0.9 of
                // its distance from the middle. `from` and `to` must differ.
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
            // The same size limit as in clear_dots; both width and height must be within it.
            if (right - left > 2.5 || bottom - top > 2.5) continue;
            for (auto& p : stroke) p.y -= up;
        }
        return out;
    };
}

GlyphEdit tailed(double radius) {
    return [radius](const HersheyGlyph& glyph) {
        double foot = -1e9;
        for (const auto& stroke : glyph.strokes) {
            for (const auto& p : stroke) foot = std::max(foot, p.y);
        }
        HersheyGlyph out = glyph;
        out.strokes.clear();
        for (const auto& stroke : glyph.strokes) {
            // A level two-point stroke at the lowest y is the foot serif. The exact comparison
            // works because foot is copied from one of these points.
            const bool serif = stroke.size() == 2 && stroke[0].y == foot && stroke[1].y == foot;
            if (serif) continue;
            HersheyStroke kept = stroke;
            const bool upright = stroke.size() == 2 && stroke[0].x == stroke[1].x;
            // Only an upright whose last point is at the foot is changed, since the tail is
            // appended after that point.
            if (upright && kept.back().y == foot) {
                const double x = kept.back().x;
                // The stem stops one radius short and the tail rounds the corner. With x 0, foot 9
                // and radius 5 it runs (0,4), (1.5,7.5), (5,9), (8,7).
                kept.back().y = foot - radius;
                for (const auto& [dx, dy] : {std::pair{0.3, 0.3}, {1.0, 0.0}, {1.6, 0.4}})
                    kept.push_back({x + dx * radius, foot - dy * radius});
            }
            out.strokes.push_back(kept);
        }
        return out;
    };
}
