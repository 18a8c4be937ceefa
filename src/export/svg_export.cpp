// SVG: the screen's coordinates as the view box, shown at 4:3. Strokes are centred on the
// pixels they pass through, so that rendered at the screen's size they cover the pixels the
// replay drew; what only the raster knows (fills, puts, printed text, images) is drawn as the
// outline of the pixels it changed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "export/exporters.h"
#include "export/pixel_outline.h"

namespace {

// Ellipses: a little narrower than a pixel, as their slope turns all the way round.
constexpr const char* stroke_width = "0.9";

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string centre(int v) { return number(v + 0.5); }

// Enough digits for a coordinate a fraction of a pixel off the centre.
std::string precise(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

std::string rect(int left, int top, int width, int height, const std::string& colour) {
    return "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + colour +
           "\"/>\n";
}

// Where the ideal line passes halfway between two pixels, the raster line, walked down from
// its upper end, keeps to the side of that end: the stroke leans that way by a little more
// than renderers resolve (they commonly work in 1/256 of a pixel).
constexpr double lean = 1.0 / 128;

// A line's stroke is one pixel thick across its longer axis (its width the cosine of its
// slope), so that it covers one pixel a column, or a row, as the raster line does.
std::string line(int x1, int y1, int x2, int y2, const std::string& colour) {
    if (x1 == x2 && y1 == y2) return rect(x1, y1, 1, 1, colour);
    const double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const double width = std::max(dx, dy) / std::hypot(dx, dy);
    double lean_x = 0, lean_y = 0;
    if (dy > dx) {
        const int top_x = y1 <= y2 ? x1 : x2, bottom_x = y1 <= y2 ? x2 : x1;
        lean_x = bottom_x > top_x ? -lean : lean;
    } else {
        lean_y = -lean;
    }
    const auto at = [](int v, double shift) { return precise(v + 0.5 + shift); };
    return "<line x1=\"" + at(x1, lean_x) + "\" y1=\"" + at(y1, lean_y) + "\" x2=\"" +
           at(x2, lean_x) + "\" y2=\"" + at(y2, lean_y) + "\" stroke=\"" + colour +
           "\" stroke-width=\"" + number(width) + "\"/>\n";
}

std::string box(const DrawnPrimitive& d, const std::string& colour) {
    if (d.x1 == d.x2 || d.y1 == d.y2) return rect(d.x1, d.y1, d.x2 - d.x1 + 1, d.y2 - d.y1 + 1, colour);
    return "<rect x=\"" + centre(d.x1) + "\" y=\"" + centre(d.y1) + "\" width=\"" +
           std::to_string(d.x2 - d.x1) + "\" height=\"" + std::to_string(d.y2 - d.y1) +
           "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1\"/>\n";
}

std::string ellipse(const DrawnPrimitive& d, const std::string& colour) {
    // Radii of zero are drawn as lines through the centre.
    if (d.y2 == 0) return line(d.x1 - d.x2, d.y1, d.x1 + d.x2, d.y1, colour);
    if (d.x2 == 0) return line(d.x1, d.y1 - d.y2 + 1, d.x1, d.y1 + d.y2 - 1, colour);
    return "<ellipse cx=\"" + centre(d.x1) + "\" cy=\"" + centre(d.y1) + "\" rx=\"" +
           std::to_string(d.x2) + "\" ry=\"" + std::to_string(d.y2) + "\" fill=\"none\" stroke=\"" +
           colour + "\"/>\n";
}

// The changed pixels, one path per new value.
std::string pixel_paths(const TracedStep& step, const std::array<std::string, 4>& colours, int width) {
    std::map<int, std::vector<PixelChange>> by_value;
    for (const PixelChange& p : step.changed) by_value[p.value].push_back(p);
    std::string out;
    for (const auto& [value, pixels] : by_value)
        out += "<path fill=\"" + colours[static_cast<std::size_t>(value)] + "\" d=\"" +
               pixel_outline(pixels, width) + "\"/>\n";
    return out;
}

std::string element(const TracedStep& step, const std::array<std::string, 4>& colours, int width) {
    const DrawnPrimitive& d = step.primitive;
    const std::string& colour = colours[static_cast<std::size_t>(d.colour & 3)];
    switch (d.kind) {
        case PrimitiveKind::line:
            return line(d.x1, d.y1, d.x2, d.y2, colour);
        case PrimitiveKind::box:
            return box(d, colour);
        case PrimitiveKind::filled_box:
            return rect(d.x1, d.y1, d.x2 - d.x1 + 1, d.y2 - d.y1 + 1, colour);
        case PrimitiveKind::point:
            return rect(d.x1, d.y1, 1, 1, colour);
        case PrimitiveKind::ellipse:
            return ellipse(d, colour);
        case PrimitiveKind::clear:
            return rect(0, 0, width, 200, colours[0]);
        case PrimitiveKind::flood_fill:
        case PrimitiveKind::block:
        case PrimitiveKind::characters:
        case PrimitiveKind::image:
            return pixel_paths(step, colours, width);
    }
    return {};
}

}  // namespace

std::string svg_document(const DrawingTrace& trace) {
    const int width = trace.width();
    std::array<std::string, 4> colours;
    const std::array<std::uint32_t, 4> rgb = trace.colours();
    for (std::size_t v = 0; v < 4; ++v) colours[v] = hex(rgb[v]);

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" viewBox=\"0 0 " +
           std::to_string(width) + " 200\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n";
    out += "<g stroke-width=\"" + std::string(stroke_width) + "\" stroke-linecap=\"square\">\n";
    out += rect(0, 0, width, 200, colours[0]);
    // The elements of one record (a text's strokes, a fill and its frame) form a group.
    for (std::size_t i = 0; i < trace.steps.size();) {
        std::size_t end = i + 1;
        while (end < trace.steps.size() && trace.steps[end].record == trace.steps[i].record) ++end;
        const bool grouped = end - i > 1;
        if (grouped) out += "<g>\n";
        for (; i < end; ++i) out += element(trace.steps[i], colours, width);
        if (grouped) out += "</g>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}
