// The parser is told to fetch nothing and substitute no entity; a document that declares
// entities at all is refused, since no drawing needs them and they are how a file grows
// without bound or reaches outside itself.
#include "import/svg_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>

#include "import/picture_file.h"

namespace {

// Curves are flattened within half a pixel: half of it to the flattening, half to the
// simplification of the polyline afterwards.
constexpr double flatness = 0.25;

// ---- small parsers ----

bool is_separator(char c) {
    // The cast matters: isspace is undefined for the negative values a plain char can hold.
    return std::isspace(static_cast<unsigned char>(c)) || c == ',';
}

// Numbers one after another, separated by blanks or commas: "10,20 30-4e1".
class Numbers {
  public:
    // Keeps its own copy of the text, so callers may pass a temporary and strtod has a terminated
    // string to read.
    explicit Numbers(std::string text) : text_(std::move(text)) {}
    void skip() {
        while (at_ < text_.size() && is_separator(text_[at_])) ++at_;
    }
    bool done() {
        skip();
        return at_ >= text_.size();
    }
    // Reads the longest number from here, so "30-4e1" gives 30 and then -40. Empty means either
    // the end or text that is no number; the position then stays on that text, and done() tells
    // the two apart. Infinities and NaN, which strtod accepts, are refused.
    std::optional<double> next() {
        skip();
        if (at_ >= text_.size()) return std::nullopt;
        const char* start = text_.c_str() + at_;
        char* end = nullptr;
        const double v = std::strtod(start, &end);
        if (end == start || !std::isfinite(v)) return std::nullopt;
        at_ += static_cast<std::size_t>(end - start);
        return v;
    }
    // An arc's flag may stand without a separator before the next number ("a1 1 0 0110 10").
    std::optional<double> flag() {
        // Takes exactly one character, where next() would read "0110" as a single number. Two
        // calls on it give 0 and 1 and leave "10" for the coordinate.
        skip();
        if (at_ < text_.size() && (text_[at_] == '0' || text_[at_] == '1'))
            return text_[at_++] - '0';
        return std::nullopt;
    }
    // Skips separators and looks without consuming; a null character stands for the end. advance()
    // then steps over what was seen, so it is called only after a character was found.
    char peek() {
        skip();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void advance() { ++at_; }

  private:
    std::string text_;
    std::size_t at_ = 0;
};

// Text of blanks alone returns early, so the search from the end below is sure to find something.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A length in user units (px); percentages and font-relative units are taken at 16 px an em.
std::optional<double> length_of(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    // The number is read first and whatever follows it is the unit: "1.5in" gives 1.5 * 96 = 144.
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(v)) return std::nullopt;
    const std::string unit = lower(trimmed(end));
    static const std::map<std::string, double> units = {
        {"", 1},           {"px", 1},  {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4},
        {"cm", 96 / 2.54}, {"in", 96}, {"em", 16},        {"ex", 8}};
    // A unit outside the table gives no value, and the caller's fallback applies.
    const auto it = units.find(unit);
    if (it == units.end()) return std::nullopt;
    return v * it->second;
}

// ---- colours ----

struct Paint {
    // rgb has a meaning for the kind colour alone; for a gradient only the fact that there is one
    // is kept.
    enum Kind { none, colour, gradient } kind = none;
    std::uint32_t rgb = 0;
};

// The keys are lower case because paint_of lowers its text before looking here.
const std::map<std::string, std::uint32_t>& named_colours() {
    static const std::map<std::string, std::uint32_t> names = {
        {"black", 0x000000},    {"white", 0xFFFFFF},     {"red", 0xFF0000},
        {"lime", 0x00FF00},     {"green", 0x008000},     {"blue", 0x0000FF},
        {"yellow", 0xFFFF00},   {"cyan", 0x00FFFF},      {"aqua", 0x00FFFF},
        {"magenta", 0xFF00FF},  {"fuchsia", 0xFF00FF},   {"gray", 0x808080},
        {"grey", 0x808080},     {"silver", 0xC0C0C0},    {"maroon", 0x800000},
        {"olive", 0x808000},    {"navy", 0x000080},      {"purple", 0x800080},
        {"teal", 0x008080},     {"orange", 0xFFA500},    {"brown", 0xA52A2A},
        {"pink", 0xFFC0CB},     {"gold", 0xFFD700},      {"darkgray", 0xA9A9A9},
        {"darkgrey", 0xA9A9A9}, {"lightgray", 0xD3D3D3}, {"lightgrey", 0xD3D3D3},
        {"darkred", 0x8B0000},  {"darkgreen", 0x006400}, {"darkblue", 0x00008B},
        {"violet", 0xEE82EE},   {"indigo", 0x4B0082},
    };
    return names;
}

// Empty means the text is not understood, and style_of then keeps the inherited paint. That
// differs from Paint::none, which is an explicit wish for no paint.
std::optional<Paint> paint_of(const std::string& text, std::uint32_t current) {
    const std::string t = lower(trimmed(text));
    if (t.empty()) return std::nullopt;
    if (t == "none" || t == "transparent") return Paint{Paint::none, 0};
    // Whatever the reference names is not looked up: each one counts as a gradient.
    if (t.rfind("url(", 0) == 0) return Paint{Paint::gradient, 0};
    if (t == "currentcolor") return Paint{Paint::colour, current};
    if (t[0] == '#') {
        std::string hex = t.substr(1);
        // Short forms double each digit, so "#1af" becomes "11aaff". The opacity digit of the
        // four-digit form is dropped here, and the last two of the eight-digit form below.
        if (hex.size() == 3 || hex.size() == 4)
            hex = std::string{hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        if (hex.size() == 8) hex.resize(6);
        if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            return std::nullopt;
        return Paint{Paint::colour,
                     static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16))};
    }
    if (t.rfind("rgb", 0) == 0) {
        const std::size_t open = t.find('('), close = t.find(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return std::nullopt;
        // Serves rgb( and rgba( alike: three channels are read and anything after them, such as an
        // opacity, is left unread.
        std::string inside = t.substr(open + 1, close - open - 1);
        std::uint32_t rgb = 0;
        std::size_t at = 0;
        for (int channel = 0; channel < 3; ++channel) {
            while (at < inside.size() && is_separator(inside[at])) ++at;
            char* end = nullptr;
            double v = std::strtod(inside.c_str() + at, &end);
            if (end == inside.c_str() + at) return std::nullopt;
            at = static_cast<std::size_t>(end - inside.c_str());
            if (at < inside.size() && inside[at] == '%') {
                // Percentages are scaled to 255 before rounding: "rgb(100%, 0%, 50%)" gives 255, 0
                // and 128.
                v = v * 255 / 100;
                ++at;
            }
            // Clamped before it is shifted in, so a channel out of range cannot spill into the
            // others.
            rgb = rgb << 8 | static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
        }
        return Paint{Paint::colour, rgb};
    }
    const auto it = named_colours().find(t);
    if (it != named_colours().end()) return Paint{Paint::colour, it->second};
    return std::nullopt;
}

// ---- transforms ----

std::optional<Affine> transform_of(const std::string& text) {
    // Gathers the list from left to right, starting as the identity, which is also the answer for
    // empty text. "translate(10) scale(2)" takes x = 1 to 12: the scale acts first, then the move.
    Affine m;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && is_separator(text[at])) ++at;
        if (at >= text.size()) return m;
        const std::size_t open = text.find('(', at), close = text.find(')', at);
        if (open == std::string::npos || close == std::string::npos || close < open)
            return std::nullopt;
        const std::string name = trimmed(text.substr(at, open - at));
        const std::string args = text.substr(open + 1, close - open - 1);
        Numbers numbers(args);
        std::vector<double> v;
        while (auto n = numbers.next()) v.push_back(*n);
        // The loop above stops at the end or at the first thing that is no number; only the end is
        // accepted.
        if (!numbers.done()) return std::nullopt;
        Affine t;
        const double deg = std::numbers::pi / 180;
        if (name == "matrix" && v.size() == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
            t.e = v[0];
            t.f = v.size() == 2 ? v[1] : 0;
        } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
            t.a = v[0];
            t.d = v.size() == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            const double c = std::cos(v[0] * deg), s = std::sin(v[0] * deg);
            const double cx = v.size() == 3 ? v[1] : 0, cy = v.size() == 3 ? v[2] : 0;
            // Turning about (cx, cy) is a move to the origin, a turn and a move back, folded into
            // one matrix. For "rotate(90 10 0)" e is 10 and f is -10, which leaves the point (10,
            // 0) where it was.
            t = {c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy};
        } else if (name == "skewX" && v.size() == 1) {
            t.c = std::tan(v[0] * deg);
        } else if (name == "skewY" && v.size() == 1) {
            t.b = std::tan(v[0] * deg);
        } else {
            // An unknown name or a wrong count of numbers fails the whole list, and element()
            // refuses the drawing instead of placing shapes wrongly.
            return std::nullopt;
        }
        // Each transform in the list applies inside the ones before it.
        m = t.then(m);
        at = close + 1;
    }
}

// ---- the walk ----

struct Style {
    // The starting values are those SVG gives an undecorated shape: no stroke and a black fill.
    // Each element works on a copy of its parent's style, so changes reach its descendants but not
    // its siblings.
    Paint stroke{Paint::none, 0};
    Paint fill{Paint::colour, 0x000000};
    std::uint32_t colour = 0;  // currentColor
    bool visible = true;
};

// A missing attribute and an empty one both come back as empty text; has_attribute tells them
// apart. libxml2 hands over an allocated string, so it is copied and freed here.
std::string attribute(xmlNode* node, const char* name) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

bool has_attribute(xmlNode* node, const char* name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// Presentation attributes, then the style attribute's declarations over them.
Style style_of(xmlNode* node, Style style) {
    // One map for both sources: a declaration read later replaces the attribute of the same name.
    std::map<std::string, std::string> properties;
    for (const char* name : {"stroke", "fill", "color", "display", "visibility"})
        if (has_attribute(node, name)) properties[name] = attribute(node, name);
    const std::string declarations = attribute(node, "style");
    std::size_t at = 0;
    // Takes one "name: value" item at a time up to each semicolon; the last needs none, and an
    // item without a colon is passed over.
    while (at < declarations.size()) {
        std::size_t end = declarations.find(';', at);
        if (end == std::string::npos) end = declarations.size();
        const std::string item = declarations.substr(at, end - at);
        const std::size_t colon = item.find(':');
        if (colon != std::string::npos)
            properties[lower(trimmed(item.substr(0, colon)))] = trimmed(item.substr(colon + 1));
        at = end + 1;
    }
    // Settled before stroke and fill, because currentColor in either means this element's own
    // colour. A "currentColor" here resolves to the inherited one.
    if (properties.count("color"))
        if (auto p = paint_of(properties["color"], style.colour); p && p->kind == Paint::colour)
            style.colour = p->rgb;
    // A value paint_of cannot read, "inherit" among them, leaves the parent's paint in place.
    if (properties.count("stroke"))
        if (auto p = paint_of(properties["stroke"], style.colour)) style.stroke = *p;
    if (properties.count("fill"))
        if (auto p = paint_of(properties["fill"], style.colour)) style.fill = *p;
    // Visibility is switched off and not on again further down: element() returns before visiting
    // the children, so a hidden group hides everything inside it.
    if (lower(properties["display"]) == "none" || lower(properties["visibility"]) == "hidden")
        style.visible = false;
    return style;
}

// A length that is missing and one that cannot be read both give the fallback.
double number_attribute(xmlNode* node, const char* name, double otherwise = 0) {
    return length_of(attribute(node, name)).value_or(otherwise);
}

// Walks the tree depth first and adds shapes to the drawing in document order, already in screen
// pixels. The map and the style go down as arguments; the point total and the depth are shared by
// the whole walk. The LineArt is held by reference and must outlive it.
class SvgWalk {
  public:
    SvgWalk(LineArt& art, double canvas_area) : art_(art), canvas_area_(canvas_area) {}

    void element(xmlNode* node, const Affine& m, const Style& inherited) {
        // element() and children() call each other for each level, so this limit bounds the stack
        // a deeply nested file can use.
        if (++depth_ > 200) throw ImportError("its elements nest too deep");
        // Its destructor lowers the depth again on every way out, the early returns below
        // included.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        // libxml2 keeps the name without a declared namespace prefix, so "svg:rect" is met here as
        // "rect".
        const std::string name = reinterpret_cast<const char*>(node->name);
        Style style = style_of(node, inherited);
        if (!style.visible) return;
        Affine here = m;
        if (has_attribute(node, "transform")) {
            const std::optional<Affine> t = transform_of(attribute(node, "transform"));
            if (!t)
                throw ImportError("a transform it cannot read: \"" + attribute(node, "transform") +
                                  "\"");
            // The element's own transform acts first and the map of its ancestors after it.
            here = t->then(m);
        }
        if (name == "g" || name == "a" || name == "switch") {
            children(node, here, style);
        } else if (name == "svg") {  // a nested picture: placed at its x, y
            Affine at;
            at.e = number_attribute(node, "x");
            at.f = number_attribute(node, "y");
            children(node, at.then(here), style);
        } else if (name == "text") {
            // Counted and not drawn, so that the caller can tell what was left out; the same goes
            // for the images below.
            ++art_.texts;
        } else if (name == "image" || name == "use" || name == "foreignObject") {
            ++art_.images;  // pictures, and shapes drawn from elsewhere
        } else if (name == "line") {
            std::vector<ArtPoint> pts = {
                here({number_attribute(node, "x1"), number_attribute(node, "y1")}),
                here({number_attribute(node, "x2"), number_attribute(node, "y2")})};
            // A line has no inside: only its stroke shows.
            Style lined = style;
            lined.fill = {Paint::none, 0};
            add(ArtKind::polyline, pts, lined, false);
        } else if (name == "polyline" || name == "polygon") {
            Numbers numbers(attribute(node, "points"));
            std::vector<ArtPoint> pts;
            while (true) {
                // Takes pairs until a number is missing or unreadable; a leftover x without its y
                // is dropped, so "10,10 20" gives one point.
                const auto x = numbers.next();
                const auto y = x ? numbers.next() : std::nullopt;
                if (!y) break;
                pts.push_back(here({*x, *y}));
                // Checked as the list grows, so an overlong one stops here and not after it has
                // all been stored.
                check_size(pts.size());
            }
            // Repeating the first point closes the outline, as polylines carry no closed flag.
            if (name == "polygon" && !pts.empty()) pts.push_back(pts.front());
            if (pts.size() >= 1) add(ArtKind::polyline, pts, style, name == "polygon");
        } else if (name == "rect") {
            rect(node, here, style);
        } else if (name == "circle" || name == "ellipse") {
            const double cx = number_attribute(node, "cx"), cy = number_attribute(node, "cy");
            const double rx =
                name == "circle" ? number_attribute(node, "r") : number_attribute(node, "rx");
            const double ry = name == "circle" ? rx : number_attribute(node, "ry");
            // Written as a negation so that NaN is caught along with zero and negative radii; none
            // of these draw anything.
            if (!(rx > 0) || !(ry > 0)) return;
            if (here.keeps_axes()) {
                const ArtPoint c = here({cx, cy});
                // In an ellipse the first point is the centre and the second holds the two radii,
                // not a position. The absolute values undo the sign a mirroring map gives them.
                add(ArtKind::ellipse, {c, {std::fabs(rx * here.a), std::fabs(ry * here.d)}}, style,
                    true);
            } else {
                // Under a turn or a skew it becomes a polyline: the point at angle 0 is put in
                // first and the full circle is flattened on from there.
                std::vector<ArtPoint> pts = {here({cx + rx, cy})};
                flatten_arc(here, {cx, cy}, rx, ry, 0, 0, 2 * std::numbers::pi, flatness, pts);
                add(ArtKind::polyline, pts, style, true);
            }
        } else if (name == "path") {
            path(attribute(node, "d"), here, style);
        }
        // Anything else (definitions, descriptions, an editor's own elements) shows nothing where
        // it stands.
    }

    // Text, comments and other nodes between the elements are skipped.
    void children(xmlNode* node, const Affine& m, const Style& style) {
        for (xmlNode* child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) element(child, m, style);
    }

  private:
    // Limits the points of the whole drawing, not of one shape: points_ counts those already
    // stored and the argument those about to be.
    void check_size(std::size_t more) {
        if (points_ + more > largest_art_points) throw ImportError(too_many_points);
    }

    // The shape in its stroke colour; a shape that is only filled shows its outline in the
    // fill colour, and the fill is counted as not drawn.
    void add(ArtKind kind, std::vector<ArtPoint> points, const Style& style, bool has_inside) {
        // An open line has no inside, so its inherited black fill neither counts nor lends it a
        // colour.
        const bool filled = has_inside && style.fill.kind != Paint::none;
        // At most one is counted for a shape, even when both its stroke and its fill are
        // gradients.
        if (style.stroke.kind == Paint::gradient || (filled && style.fill.kind == Paint::gradient))
            ++art_.gradients;
        // A plain stroke wins, then a plain fill. A shape whose stroke is a gradient is thus
        // outlined in its fill colour, and one with neither is counted above but not stored.
        const Paint* paint = nullptr;
        if (style.stroke.kind == Paint::colour)
            paint = &style.stroke;
        else if (style.fill.kind == Paint::colour && has_inside)
            paint = &style.fill;
        // Counted whether the outline takes the stroke's colour or the fill's, since the inside
        // stays empty either way.
        if (filled && style.fill.kind == Paint::colour) ++art_.fills;
        if (!paint) return;
        check_size(points.size());
        points_ += points.size();
        art_.shapes.push_back({kind, std::move(points), paint->rgb, 0});
    }

    void rect(xmlNode* node, const Affine& m, const Style& style) {
        const double x = number_attribute(node, "x"), y = number_attribute(node, "y");
        const double w = number_attribute(node, "width"), h = number_attribute(node, "height");
        // Missing sizes read as 0, so they end here together with negative ones.
        if (!(w > 0) || !(h > 0)) return;
        const ArtPoint a = m({x, y}), b = m({x + w, y + h});
        if (m.keeps_axes()) {
            // A mirroring map swaps the corners, so they are put back in order before sizes are
            // taken from them.
            const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
            const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
            const bool only_filled =
                style.stroke.kind == Paint::none && style.fill.kind == Paint::colour;
            // The first thing drawn, covering the whole picture: its background.
            // So is a clear to that colour before anything is drawn.
            if (only_filled && art_.shapes.empty() &&
                (right - left) * (bottom - top) >= 0.99 * canvas_area_ &&
                (!art_.background || *art_.background == style.fill.rgb)) {
                // Returns without adding a shape, so the list stays empty and a further full-size
                // rectangle of the same colour is absorbed as well. One of another colour goes on
                // to be drawn as a box.
                art_.background = style.fill.rgb;
                return;
            }
            // A fill a pixel or less across is a line of pixels, and drawn as one.
            if (only_filled && (right - left <= 1.5 || bottom - top <= 1.5)) {
                // Runs through pixel centres: a fill from x 10 to 11 and y 0 to 50 becomes a line
                // from (10.5, 0.5) to (10.5, 49.5). The maximum keeps the end from falling before
                // the start when the fill is narrower than a pixel.
                const ArtPoint from{left + 0.5, top + 0.5};
                const ArtPoint to{std::max(left + 0.5, right - 0.5),
                                  std::max(top + 0.5, bottom - 0.5)};
                // This shape goes in without add(), so its points are checked and counted here. It
                // is not counted as a fill, because the line shows it whole.
                check_size(2);
                points_ += 2;
                art_.shapes.push_back({ArtKind::polyline, {from, to}, style.fill.rgb, 0});
                return;
            }
            add(ArtKind::box, {{left, top}, {right, bottom}}, style, true);
            return;
        }
        // Turned or skewed, it is no longer a box: the four mapped corners, with the first
        // repeated, make a closed outline.
        add(ArtKind::polyline, {a, m({x + w, y}), b, m({x, y + h}), a}, style, true);
    }

    // Reads one command with its numbers on each turn of the loop and gathers a subpath until a
    // move, a close or the end hands it to add(). Positions are kept in source coordinates,
    // because relative commands and reflected control points refer to those, and are mapped as
    // they are stored.
    void path(const std::string& d, const Affine& m, const Style& style) {
        Numbers n(d);
        std::vector<ArtPoint> pts;         // the subpath so far, in screen coordinates
        ArtPoint current, start, control;  // in source coordinates
        char command = 0, previous = 0;
        // A move followed by nothing leaves a single point, which is dropped. Open subpaths are
        // passed as having an inside too, since SVG fills them as if they were closed.
        const auto finish = [&](bool closed) {
            if (pts.size() >= 2 || (pts.size() == 1 && closed))
                add(ArtKind::polyline, pts, style, true);
            pts.clear();
        };
        // After a close the list is empty, so a line without a new move must first put in the
        // point it starts from.
        const auto to = [&](ArtPoint p) {
            if (pts.empty()) pts.push_back(m(current));
            pts.push_back(m(p));
            current = p;
        };
        const auto cubic_to = [&](ArtPoint c1, ArtPoint c2, ArtPoint end) {
            if (pts.empty()) pts.push_back(m(current));
            // The control points are mapped before flattening, so the tolerance is measured in
            // screen pixels whatever the drawing's scale. An affine map of the control points
            // gives the mapped curve exactly.
            flatten_cubic(m(current), m(c1), m(c2), m(end), flatness, pts);
            current = end;
        };
        while (!n.done()) {
            const char c = n.peek();
            // A letter sets the command; a number in its place repeats the last one, so "L1 1 2 2"
            // draws two lines.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                command = c;
                n.advance();
            } else if (command == 0 || command == 'Z' || command == 'z') {
                // Z takes no numbers: anything but a command after it is no path (and would
                // be met again and again).
                throw ImportError("a path it cannot read: \"" + d.substr(0, 40) + "\"");
            }
            // Lower case means relative to the current point, which to() and cubic_to() update
            // only once the whole segment has been read.
            const bool rel = std::islower(static_cast<unsigned char>(command));
            const auto num = [&]() {
                const std::optional<double> v = n.next();
                if (!v) throw ImportError("a path it cannot read: \"" + d.substr(0, 40) + "\"");
                return *v;
            };
            const auto point = [&]() {
                // Two declarations in turn, so x is sure to be read before y; as arguments of one
                // call their order would not be fixed.
                const double x = num(), y = num();
                return rel ? ArtPoint{current.x + x, current.y + y} : ArtPoint{x, y};
            };
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
            // A curve's first control point as given, or in its smooth form the last control point
            // reflected about the current point after a curve of its kind (else the current point).
            const auto first_control = [&](char given, char smooth_form) {
                if (upper == given) return point();
                const bool smooth = previous == given || previous == smooth_form;
                // Reflection keeps the direction of the curve across the joint: with the current
                // point (10, 0) and the last control (8, 3) it gives (12, -3).
                return smooth ? ArtPoint{2 * current.x - control.x, 2 * current.y - control.y}
                              : current;
            };
            // Catches a long subpath while it is still being gathered, before finish() passes it
            // on.
            check_size(pts.size());
            switch (upper) {
                case 'M':
                    finish(false);
                    // Remembered as start, to which a close returns.
                    current = start = point();
                    pts.push_back(m(current));
                    command = rel ? 'l' : 'L';  // further pairs are lines
                    break;
                case 'L':
                    to(point());
                    break;
                case 'H':
                    // One number for each line; the other coordinate stays as it is.
                    to({rel ? current.x + num() : num(), current.y});
                    break;
                case 'V':
                    to({current.x, rel ? current.y + num() : num()});
                    break;
                case 'C':
                case 'S': {
                    // Read before the other points, as the numbers are consumed in the order they
                    // are written. The smooth form consumes none here.
                    const ArtPoint c1 = first_control('C', 'S');
                    const ArtPoint c2 = point(), end = point();
                    cubic_to(c1, c2, end);
                    // Kept in absolute source coordinates for a smooth curve that may follow;
                    // previous decides whether it may be used.
                    control = c2;
                    break;
                }
                case 'Q':
                case 'T': {
                    // For a quadratic from (0, 0) by (3, 3) to (6, 0) the cubic's control points
                    // lie two thirds of the way to q: (2, 2) and (4, 2). The original q is what
                    // gets remembered, as a following T reflects that.
                    const ArtPoint q = first_control('Q', 'T');
                    const ArtPoint end = point();
                    // The quadratic as the cubic it is.
                    const ArtPoint c1{current.x + 2.0 / 3 * (q.x - current.x),
                                      current.y + 2.0 / 3 * (q.y - current.y)};
                    const ArtPoint c2{end.x + 2.0 / 3 * (q.x - end.x),
                                      end.y + 2.0 / 3 * (q.y - end.y)};
                    cubic_to(c1, c2, end);
                    control = q;
                    break;
                }
                case 'A': {
                    // The sign of a radius has no meaning, so it is dropped.
                    double rx = std::fabs(num()), ry = std::fabs(num());
                    const double rotation = num() * std::numbers::pi / 180;
                    // The second flag is read only when the first was found, so testing sweep
                    // covers both.
                    const std::optional<double> large = n.flag(),
                                                sweep = large ? n.flag() : std::nullopt;
                    if (!sweep)
                        throw ImportError("a path it cannot read: \"" + d.substr(0, 40) + "\"");
                    const ArtPoint end = point();
                    if (pts.empty()) pts.push_back(m(current));
                    arc(current, end, rx, ry, rotation, *large != 0, *sweep != 0, m, pts);
                    current = end;
                    break;
                }
                case 'Z':
                    // Ends the outline where it began. The current point goes back there too, so
                    // commands after the close without a move go on from the start.
                    if (!pts.empty()) pts.push_back(m(start));
                    finish(true);
                    current = start;
                    break;
                default:
                    throw ImportError("a path it cannot read: \"" + d.substr(0, 40) + "\"");
            }
            previous = upper;
        }
        // The last subpath has no command after it to hand it over.
        finish(false);
    }

    // The endpoint form of an arc turned into its centre form (as the SVG rules give it).
    static void arc(ArtPoint p0, ArtPoint p1, double rx, double ry, double phi, bool large,
                    bool sweep, const Affine& m, std::vector<ArtPoint>& pts) {
        // With a zero radius the arc is a straight line to its end. This also keeps the divisions
        // by the radii below from meeting zero.
        if (rx == 0 || ry == 0 || (p0.x == p1.x && p0.y == p1.y)) {
            pts.push_back(m(p1));
            return;
        }
        const double c = std::cos(phi), s = std::sin(phi);
        const double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
        // Half the chord, turned into the ellipse's own axes with the midpoint as origin. The
        // start then lies at (x1, y1) and the end at (-x1, -y1).
        const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
        const double grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Over 1 means the ellipse is too small to reach both ends, and the radii grow together
        // until it just does. Radii of 5 for points 20 apart give 4, so both become 10.
        if (grow > 1) {
            rx *= std::sqrt(grow);
            ry *= std::sqrt(grow);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Rounding can push the quotient slightly below zero, above all after the radii were
        // grown, and the root would then be NaN.
        double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        // Two ellipses of this size pass through both points; the sign picks the centre that suits
        // the two flags.
        if (large == sweep) k = -k;
        const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
        const ArtPoint centre{c * cx1 - s * cy1 + (p0.x + p1.x) / 2,
                              s * cx1 + c * cy1 + (p0.y + p1.y) / 2};
        const auto angle = [](double ux, double uy, double vx, double vy) {
            // The signed angle from u to v, from their cross and dot products, between -pi and pi.
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double from = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        // The turn is brought to the side the sweep flag asks for: a quarter turn of pi / 2
        // without sweep becomes -3 * pi / 2, the long way round.
        if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
        if (sweep && delta < 0) delta += 2 * std::numbers::pi;
        flatten_arc(m, centre, rx, ry, phi, from, delta, flatness, pts);
        // The exact end replaces the computed one, so rounding leaves no gap before the next
        // segment.
        pts.back() = m(p1);
    }

    LineArt& art_;
    double canvas_area_;
    std::size_t points_ = 0;
    int depth_ = 0;
};

// Lets the unique_ptr in read_svg free the document on each way out, the refusals thrown halfway
// included.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Looks for general and parameter entities, in the document's own declarations and in an external
// subset.
bool declares_entities(xmlDoc* doc) {
    for (xmlDtd* dtd : {doc->intSubset, doc->extSubset})
        if (dtd && (dtd->entities || dtd->pentities)) return true;
    return false;
}

// The viewBox "minx miny width height", if it is one.
std::optional<std::array<double, 4>> view_box(xmlNode* root) {
    Numbers n(attribute(root, "viewBox"));
    std::array<double, 4> v{};
    for (double& x : v) {
        const auto value = n.next();
        if (!value) return std::nullopt;
        x = *value;
    }
    // Needs exactly four numbers and a positive size, since view_box_map divides by the width and
    // height.
    if (!(v[2] > 0) || !(v[3] > 0) || !n.done()) return std::nullopt;
    return v;
}

// The map from user units to the viewport, by preserveAspectRatio.
Affine view_box_map(const std::array<double, 4>& box, double width, double height,
                    const std::string& aspect) {
    Affine m;
    std::istringstream words(aspect);
    std::string align = "xMidYMid", meet_or_slice = "meet";
    // A word that is missing leaves its string as set above, so an empty attribute means centred
    // and "meet".
    words >> align >> meet_or_slice;
    if (align == "defer") words >> align >> meet_or_slice;
    double sx = width / box[2], sy = height / box[3];
    if (align != "none") {
        // With "meet" the smaller scale shows the whole box, with "slice" the larger one covers
        // the viewport. For a 100 x 100 box in 200 x 100 these are 1 and 2.
        sx = sy = meet_or_slice == "slice" ? std::max(sx, sy) : std::min(sx, sy);
    }
    double tx = -box[0] * sx, ty = -box[1] * sy;
    if (align != "none") {
        // The room left over after scaling, negative when slicing. In the same example "meet"
        // leaves 100 across, and xMid moves the box right by 50. The Min alignments need nothing
        // added.
        const double spare_x = width - box[2] * sx, spare_y = height - box[3] * sy;
        if (align.find("xMid") != std::string::npos) tx += spare_x / 2;
        if (align.find("xMax") != std::string::npos) tx += spare_x;
        if (align.find("YMid") != std::string::npos) ty += spare_y / 2;
        if (align.find("YMax") != std::string::npos) ty += spare_y;
    }
    m.a = sx;
    m.d = sy;
    m.e = tx;
    m.f = ty;
    return m;
}

}  // namespace

LineArt read_svg(const std::string& bytes, int screen_width) {
    if (bytes.empty()) throw ImportError("is empty");
    // Also keeps the size well within the int that xmlReadMemory takes.
    if (bytes.size() > 64u * 1024 * 1024) throw ImportError("is too large (over 64 MB)");
    // No network, no entity substitution, no external subset loaded; errors come back here
    // rather than on standard error.
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "input.svg", nullptr, options));
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        // Copied before the error is reset, because the reset frees libxml2's message.
        std::string reason = error && error->message ? trimmed(error->message) : "not well-formed";
        xmlResetLastError();
        // Without its first letter the word matches "Entity" and "entity" alike.
        if (reason.find("ntity") != std::string::npos)
            throw ImportError("is not a readable SVG file (" + reason + "; entities are not read)");
        throw ImportError("is not a readable SVG file (" + reason + ")");
    }
    if (declares_entities(doc.get()))
        throw ImportError(
            "declares entities, which are not read (they can grow without bound or reach outside "
            "the file)");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || std::strcmp(reinterpret_cast<const char*>(root->name), "svg") != 0)
        throw ImportError("is not an SVG file (its root element is not svg)");

    const std::optional<std::array<double, 4>> box = view_box(root);
    // -1 marks a size that is missing or cannot be read, to be filled in below.
    double width = number_attribute(root, "width", -1),
           height = number_attribute(root, "height", -1);
    if (attribute(root, "width").find('%') != std::string::npos) width = -1;
    if (attribute(root, "height").find('%') != std::string::npos) height = -1;
    // A size not given comes from the viewBox: both from the box itself, or one from the other by
    // the box's proportions. A box of 200 x 100 with a width of 400 gives a height of 200.
    if (box) {
        if (width <= 0 && height <= 0)
            width = box->at(2), height = box->at(3);
        else if (width <= 0)
            width = height * box->at(2) / box->at(3);
        else if (height <= 0)
            height = width * box->at(3) / box->at(2);
    }
    if (!(width > 0) || !(height > 0)) width = 300, height = 150;  // the size a browser gives it
    Affine user =
        box ? view_box_map(*box, width, height, attribute(root, "preserveAspectRatio")) : Affine{};
    const Affine fit = fit_canvas(0, 0, width, height, screen_width);
    // User units go to the viewport first and then to the screen. What the walk stores is
    // therefore in screen pixels, as the flattening tolerance and the thin-fill test in rect()
    // expect.
    const Affine to_screen = user.then(fit);

    LineArt art;
    // The area the drawing covers on the screen, against which rect() measures a possible
    // background.
    SvgWalk walk(art, fit.a * width * fit.d * height);
    // Starts at the children, because element() would take the root for a nested picture and move
    // it by its x and y. The root's own style is read here so that they still inherit it.
    walk.children(root, to_screen, style_of(root, Style{}));
    return art;
}
