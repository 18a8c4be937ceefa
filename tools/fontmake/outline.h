#pragma once
// Hollow letters: the contours of a glyph's strokes drawn with a round pen.
#include "hershey.h"

// The closed contours (outer edges and holes) of the strokes drawn with a pen of the given
// radius, smoothed to within `tolerance`; the margins widen by the radius on each side.
HersheyGlyph outline_glyph(const HersheyGlyph& glyph, double radius, double tolerance);
