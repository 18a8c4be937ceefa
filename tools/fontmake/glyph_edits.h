#pragma once
// Small changes to single Hershey glyphs, where a font's own glyph is too like a neighbour's
// in small frames.
#include <cstddef>
#include <functional>
#include <vector>

#include "hershey.h"

using GlyphEdit = std::function<HersheyGlyph(const HersheyGlyph&)>;

// The first `head` points of the first stroke and the last `tail` points of the last stroke
// dropped (a stroke keeps at least two points): ends and ball terminals that close up a letter.
GlyphEdit trimmed(int head, int tail);
// The last `tail` points of stroke number `stroke` dropped (it keeps at least two points): the
// ball at the end of a bowl that closes it up.
GlyphEdit stroke_end_trimmed(std::size_t stroke, int tail);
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
// A stroke across the glyph from its lower left to its upper right, `inset` (a share of the
// ink's width and height) inside its ink: a zero that no O can be taken for.
GlyphEdit slashed(double inset);
// Every upright line split at its middle, `gap` units apart: the broken bar, that no l or I
// can be taken for.
GlyphEdit broken(double gap);
// The upright lines dropped: a caret from the head of an up-arrow.
GlyphEdit without_uprights();
// A flag `length` units long from the glyph's top down to the left: a one apart from an l.
GlyphEdit flagged(double length);
// The points in the middle fifth of the glyph's width that lie on its top or bottom line moved
// towards the other by `share` of its height: an M whose middle does not reach the baseline and
// a W whose middle does not reach the top, so that neither fills up in small frames or reads
// as two letters.
GlyphEdit middle_shortened(double share);
// The glyph made `factor` times as large about the middle of its ink: a grave or a quote that
// an outline does not turn into a ring.
GlyphEdit enlarged(double factor);
// The upright lines kept only where they stand out above and below the rest of the glyph: a
// dollar whose bar does not fill its S.
GlyphEdit bar_only_outside();
// Dots (strokes no more than 4.5 units across) above the rest of the glyph made `size` units
// across, keeping their top: a dot that the lift of small letters does not press onto its stem.
GlyphEdit dots_shrunk(double size);
// The glyph made `factor` times as wide about the middle of its ink: an O rounder than a D, a
// zero narrower than an O.
GlyphEdit widened(double factor);
// The last stroke made `by` units longer at its end: the tail of a Q that shows in small frames.
GlyphEdit tail_lengthened(double by);
// The points of each stroke lying within `depth` units of the glyph's lowest point, where they
// follow one another, made one point on the bottom line at their middle: a round foot turned
// into a point, the script v and w that no u is taken for.
GlyphEdit pointed_foot(double depth);
// The glyph's highest point moved `up` units higher: the peak of the script r, that stands
// above the arches beside it so that no rn reads as m.
GlyphEdit peak_raised(double up);
// Strokes `first` .. `first + count - 1` left out: lines drawn for weight that fill an opening.
GlyphEdit strokes_dropped(std::size_t first, std::size_t count);
// Single points moved, each point of the glyph at a `from` to its `to`: at 8 pixels a point a
// unit across the edge of a pixel row decides what a reader sees (a shoulder in the row of the
// waist fills an 8's middle, a foot in the row of the side gives it a corner).
struct PointMove {
    HersheyPoint from, to;
};
GlyphEdit points_moved(std::vector<PointMove> moves);
