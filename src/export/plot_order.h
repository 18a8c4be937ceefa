#pragma once
// The order a plotter draws its paths in: paths that meet become one pen-down path, and each
// next path is the one whose nearer end is closest to where the pen is, drawn from that end.
#include <vector>

struct PlotPoint {
    long x = 0, y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// A pen-down path in plotter units; a single point is a dot.
using PenPath = std::vector<PlotPoint>;

// The same ink in fewer pen lifts and less pen-up travel: paths sharing an end are joined
// (a dot on a path's end is dropped, the path inks it), then ordered nearest-first from
// `start`, each reversed where its far end is nearer.
std::vector<PenPath> joined_and_ordered(std::vector<PenPath> paths, PlotPoint start);

// The pen-up travel of drawing the paths in order from `start`, in plotter units.
double pen_up_travel(const std::vector<PenPath>& paths, PlotPoint start);
