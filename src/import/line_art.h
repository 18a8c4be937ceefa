#pragma once
// Line art on its way to a vector file: shapes already in the screen's pixel coordinates (x
// 0..width, y 0..200, a pixel's centre at +0.5), with what the source held that cannot be drawn
// counted.
#include <cstdint>
#include <optional>
#include <vector>

struct ArtPoint {
    double x = 0, y = 0;
};

enum class ArtKind { polyline, box, ellipse };

struct ArtShape {
    ArtKind kind = ArtKind::polyline;
    // polyline: its points (closed ones repeat the first at the end); box: two corners;
    // ellipse: the centre and (rx, ry).
    std::vector<ArtPoint> points;
    std::uint32_t rgb = 0;  // SVG: the colour as given
    int pen = 0;            // HP-GL: the pen, 1 and up
};

struct LineArt {
    std::vector<ArtShape> shapes;
    std::optional<std::uint32_t> background;   // a fill that covers the whole picture
    bool pens = false;                         // colours are pens (HP-GL), not RGB
    int texts = 0, gradients = 0, images = 0;  // not drawn
    int fills = 0;                             // areas drawn as their outlines only
};

// Source coordinates to the screen's: a 2-D affine map (x' = a x + c y + e, y' = b x + d y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    ArtPoint operator()(ArtPoint p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine then(const Affine& outer) const;  // this map, then `outer`
    bool keeps_axes() const;                 // no rotation or skew
};

// The map that fits a canvas (left, top, width, height in square source units, y down) to the
// 4:3 screen keeping its shape, centred, in the pixels of a screen `screen_width` wide.
Affine fit_canvas(double left, double top, double width, double height, int screen_width);

// Polyline points of an ellipse arc through the map, within `tolerance` pixels.
void flatten_arc(const Affine& to_screen, ArtPoint centre, double rx, double ry, double rotation,
                 double from, double sweep, double tolerance, std::vector<ArtPoint>& out);
// The same for a cubic Bezier from out.back() (already in screen coordinates).
void flatten_cubic(ArtPoint p0, ArtPoint p1, ArtPoint p2, ArtPoint p3, double tolerance,
                   std::vector<ArtPoint>& out);

// No more than this many points are brought in: a drawing larger than this is refused before
// anything is written. Each point is at most one record, so it stays within a few hundred
// linked parts (far from the last link a drawing may make) and comes in within two seconds.
constexpr std::size_t largest_art_points = 400 * 1000;
// The reason given for a drawing past it.
inline const char* const too_many_points = "it has too many points to draw (over 400,000)";
