#pragma once
// The outline of a set of pixels as SVG path data along the pixels' edges: every contour
// runs clockwise around the pixels it holds, so under the non-zero fill rule holes stay holes.
#include <span>
#include <string>
#include <vector>

#include "platform/drawing_observer.h"

// The outline of the given pixels (repeats are harmless) within a width x 200 grid.
std::string pixel_outline(const std::vector<PixelChange>& pixels, int width);

// The smallest box that holds the pixels, of which there is at least one (inclusive).
struct PixelBox {
    int left, top, right, bottom;
};
PixelBox bounding_box(std::span<const PixelChange> pixels);
