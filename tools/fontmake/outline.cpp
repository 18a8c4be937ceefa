// Outlines by raster: the thick strokes are sampled on a fine grid, the boundary between inside
// and outside cells is followed into loops, and the loops are simplified to a few lines.
#include "outline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Draws a glyph's strokes with a round pen onto a grid of quarter-unit cells and returns the
// borders of the inked area as closed strokes. Cells are marked by their centre's distance to the
// strokes, the edges between inked and blank cells are chained into loops, and each loop is
// thinned to the corners that exceed the tolerance. A finer grid follows curves more closely, but
// the cell count grows with its square.
constexpr int grid_per_unit = 4;

// Projects p onto the line and clamps to the segment, so beyond an end the distance is to that
// end, which gives strokes round caps. A segment of no length is measured as a point.
double segment_distance(HersheyPoint p, HersheyPoint a, HersheyPoint b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double length = vx * vx + vy * vy;
    double t = length > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// A cell corner in whole grid steps, so that edge ends match exactly as map keys.
struct Vertex {
    int x, y;
    bool operator<(const Vertex& o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const Vertex& o) const { return x == o.x && y == o.y; }
};

double line_distance(HersheyPoint p, HersheyPoint a, HersheyPoint b) {
    return segment_distance(p, a, b);
}

// Keeps the point farthest from the chord first..last and recurses on both halves. The two ends
// are never marked here, so the caller must have set them.
void simplify(const std::vector<HersheyPoint>& points, std::size_t first, std::size_t last,
              double tolerance, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    double worst = -1;
    std::size_t index = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double d = line_distance(points[i], points[first], points[last]);
        if (d > worst) worst = d, index = i;
    }
    // One 0.25-unit stair step, (0,0) (0.25,0) (0.25,0.25), has its corner about 0.18 off the
    // chord: a tolerance of 0.2 drops it, 0.1 keeps it.
    if (worst <= tolerance) return;
    keep[index] = true;
    simplify(points, first, index, tolerance, keep);
    simplify(points, index, last, tolerance, keep);
}

// A closed loop reduced to the points that matter, first point repeated at the end.
HersheyStroke simplify_loop(const std::vector<HersheyPoint>& loop, double tolerance) {
    // A closed loop starts and ends at the same point, which gives no useful chord. The point
    // farthest from the start splits it into two open runs.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double dx = loop[i].x - loop[0].x, dy = loop[i].y - loop[0].y;
        if (dx * dx + dy * dy > best) best = dx * dx + dy * dy, far = i;
    }
    std::vector<HersheyPoint> closed = loop;
    closed.push_back(loop[0]);
    std::vector<bool> keep(closed.size(), false);
    keep[0] = keep[far] = keep[closed.size() - 1] = true;
    simplify(closed, 0, far, tolerance, keep);
    simplify(closed, far, closed.size() - 1, tolerance, keep);
    HersheyStroke out;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        if (keep[i]) out.push_back(closed[i]);
    }
    return out;
}

}  // namespace

HersheyGlyph outline_glyph(const HersheyGlyph& glyph, double radius, double tolerance) {
    HersheyGlyph out;
    out.left = glyph.left - radius;
    out.right = glyph.right + radius;
    if (glyph.strokes.empty()) return out;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& stroke : glyph.strokes) {
        for (const auto& p : stroke) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    // The extra unit beyond the pen leaves blank cells around the ink. Points from x -5 to 5 with
    // radius 1 span -7 to 7, or 56 columns.
    x0 -= radius + 1, y0 -= radius + 1, x1 += radius + 1, y1 += radius + 1;
    const int columns = static_cast<int>(std::ceil((x1 - x0) * grid_per_unit));
    const int rows = static_cast<int>(std::ceil((y1 - y0) * grid_per_unit));
    std::vector<char> inside(static_cast<std::size_t>(columns * rows), 0);
    auto at = [&](int i, int j) -> bool {
        return i >= 0 && j >= 0 && i < columns && j < rows &&
               inside[static_cast<std::size_t>(j * columns + i)];
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const HersheyPoint c{x0 + (i + 0.5) / grid_per_unit, y0 + (j + 0.5) / grid_per_unit};
            bool hit = false;
            for (const auto& stroke : glyph.strokes) {
                for (std::size_t k = 0; k < stroke.size() && !hit; ++k) {
                    // The last point is paired with itself, so a one-point stroke still draws a
                    // round dot.
                    const HersheyPoint b = stroke[k + 1 < stroke.size() ? k + 1 : k];
                    hit = segment_distance(c, stroke[k], b) <= radius;
                }
                if (hit) break;
            }
            inside[static_cast<std::size_t>(j * columns + i)] = hit ? 1 : 0;
        }
    }
    // Boundary edges, clockwise around each inside cell (y down), keyed by their start.
    std::multimap<Vertex, Vertex> edges;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            if (!at(i, j)) continue;
            // Only sides facing a blank cell become edges. The ink stays on the same hand, so
            // holes run the opposite way round to outer contours.
            if (!at(i, j - 1)) edges.insert({{i, j}, {i + 1, j}});
            if (!at(i + 1, j)) edges.insert({{i + 1, j}, {i + 1, j + 1}});
            if (!at(i, j + 1)) edges.insert({{i + 1, j + 1}, {i, j + 1}});
            if (!at(i - 1, j)) edges.insert({{i, j + 1}, {i, j}});
        }
    }
    while (!edges.empty()) {
        auto edge = edges.begin();
        const Vertex start = edge->first;
        std::vector<HersheyPoint> loop;
        Vertex at_vertex = start;
        for (;;) {
            // Where two inked cells touch only at a corner, two edges start there. The multimap
            // holds both, and an edge not taken now is left for later in this walk or for another
            // loop.
            auto next = edges.find(at_vertex);
            if (next == edges.end()) break;
            const Vertex to = next->second;
            edges.erase(next);
            loop.push_back({x0 + static_cast<double>(at_vertex.x) / grid_per_unit,
                            y0 + static_cast<double>(at_vertex.y) / grid_per_unit});
            at_vertex = to;
            if (at_vertex == start) break;
        }
        if (loop.size() >= 4) out.strokes.push_back(simplify_loop(loop, tolerance));
    }
    return out;
}
