#pragma once
// The outline of a set of pixels as SVG path data along the pixels' edges: every contour
// runs clockwise around the pixels it holds, so under the non-zero fill rule holes stay holes.
#include <span>
#include <string>

#include "platform/drawing_observer.h"

// Appends `value` in decimal, straight onto the document: a put's outline has thousands.
void append_number(std::string& out, int value);
// Appends the outline of the given pixels (repeats are harmless) to `path`.
void append_pixel_outline(std::string& path, std::span<const PixelChange> pixels);
