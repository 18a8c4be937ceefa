#pragma once
// Small changes to single Hershey glyphs, where a font's own glyph is too like a neighbour's
// in small frames.
#include <functional>

#include "hershey.h"

using GlyphEdit = std::function<HersheyGlyph(const HersheyGlyph&)>;

// The first `head` points of the first stroke and the last `tail` points of the last stroke
// dropped (a stroke keeps at least two points): ends and ball terminals that close up a letter.
GlyphEdit trimmed(int head, int tail);
// Cross-bars `half` units to each side of both ends of every upright stroke: an I with serifs,
// that a plain l cannot be taken for.
GlyphEdit serifed(double half);
// The part above `from` narrowed towards its middle, down to `factor` at `to` and above: an 8
// whose top loop is smaller than its bottom one, unlike the straight-backed B.
GlyphEdit narrowed_above(double from, double to, double factor);
// The dots (strokes no more than 2.5 units across) moved `up` units higher: the dot of a small
// letter made taller stays clear of its stem.
GlyphEdit dots_raised(double up);
// The foot of an upright letter turned into a tail to the right, `radius` units round, in
// place of its foot serif: a serifed l that the serifed I cannot be taken for.
GlyphEdit tailed(double radius);
