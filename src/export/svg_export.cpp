// SVG: the screen's coordinates as the view box, shown at 4:3, the drawing clipped to the
// screen. Strokes are one pixel wide and centred on the pixels they pass through; what only
// the raster knows (fills, puts, printed text, images) is drawn as outlines of the pixels it
// changed, one path for each connected region of a colour. Each record of the list is a group
// named after its kind, so an editor's layers read like the command list.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include "export/exporters.h"
#include "export/pixel_outline.h"
#include "records/records.h"

namespace {

// What %g writes for a whole number and a half: a line has four, so the common case is
// written straight onto the document.
void append_centre(std::string& out, int v) {
    if (v >= 0 && v < 100000) {
        append_number(out, v);
        out += ".5";
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", v + 0.5);
    out += text;
}

// `text`, then `value`: the pieces an element is written in.
void append(std::string& out, std::string_view text, int value) {
    out += text;
    append_number(out, value);
}
void append_at_centre(std::string& out, std::string_view text, int value) {
    out += text;
    append_centre(out, value);
}

std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

void append_escaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F)
            out += c;
        else
            out += '?';  // the PC's own characters beyond ASCII
    }
}

// The element's last attribute, its colour, and its end.
void end_element(std::string& out, std::string_view attributes, const std::string& colour) {
    out += attributes;
    out += colour;
    out += "\"/>\n";
}

void rect(std::string& out, int left, int top, int width, int height, const std::string& colour) {
    append(out, "<rect x=\"", left);
    append(out, "\" y=\"", top);
    append(out, "\" width=\"", width);
    append(out, "\" height=\"", height);
    end_element(out, "\" fill=\"", colour);
}

void line(std::string& out, int x1, int y1, int x2, int y2, const std::string& colour) {
    if (x1 == x2 && y1 == y2) return rect(out, x1, y1, 1, 1, colour);
    append_at_centre(out, "<line x1=\"", x1);
    append_at_centre(out, "\" y1=\"", y1);
    append_at_centre(out, "\" x2=\"", x2);
    append_at_centre(out, "\" y2=\"", y2);
    end_element(out, "\" stroke=\"", colour);
}

void box(std::string& out, const DrawnPrimitive& d, const std::string& colour) {
    if (d.x1 == d.x2 || d.y1 == d.y2)
        return rect(out, d.x1, d.y1, d.x2 - d.x1 + 1, d.y2 - d.y1 + 1, colour);
    append_at_centre(out, "<rect x=\"", d.x1);
    append_at_centre(out, "\" y=\"", d.y1);
    append(out, "\" width=\"", d.x2 - d.x1);
    append(out, "\" height=\"", d.y2 - d.y1);
    end_element(out, "\" fill=\"none\" stroke=\"", colour);
}

void ellipse(std::string& out, const DrawnPrimitive& d, const std::string& colour) {
    // Radii of zero are drawn as lines through the centre.
    if (d.y2 == 0) return line(out, d.x1 - d.x2, d.y1, d.x1 + d.x2, d.y1, colour);
    if (d.x2 == 0) return line(out, d.x1, d.y1 - d.y2 + 1, d.x1, d.y1 + d.y2 - 1, colour);
    append_at_centre(out, "<ellipse cx=\"", d.x1);
    append_at_centre(out, "\" cy=\"", d.y1);
    append(out, "\" rx=\"", d.x2);
    append(out, "\" ry=\"", d.y2);
    end_element(out, "\" fill=\"none\" stroke=\"", colour);
}

// The pixels in 8-connected regions, one after another in `out`, each from the offset in
// `starts` to the next: a staircase of pixels that touch at their corners, such as a line's,
// is one region (its outline keeps the corners apart).
void find_regions(std::span<const PixelChange> pixels, int width, std::vector<PixelChange>& out,
                  std::vector<std::size_t>& starts) {
    // Each pixel's place in the list, by its place on the screen. Kept from one call to the
    // next and left as found, so that a small put or letter costs only its own pixels.
    static thread_local std::vector<int> at(640 * 200, -1);
    static thread_local std::vector<bool> taken;
    static thread_local std::vector<std::size_t> stack;
    const auto place = [](int x, int y) { return static_cast<std::size_t>(y * 640 + x); };
    for (std::size_t i = 0; i < pixels.size(); ++i)
        at[place(pixels[i].x, pixels[i].y)] = static_cast<int>(i);
    out.clear();
    starts.clear();
    taken.assign(pixels.size(), false);
    for (std::size_t first = 0; first < pixels.size(); ++first) {
        if (taken[first]) continue;
        starts.push_back(out.size());
        taken[first] = true;
        stack.push_back(first);
        while (!stack.empty()) {
            const PixelChange p = pixels[stack.back()];
            stack.pop_back();
            out.push_back(p);
            const int neighbours[8][2] = {
                {p.x - 1, p.y},     {p.x + 1, p.y},     {p.x, p.y - 1},     {p.x, p.y + 1},
                {p.x - 1, p.y - 1}, {p.x + 1, p.y - 1}, {p.x - 1, p.y + 1}, {p.x + 1, p.y + 1}};
            for (const auto& [nx, ny] : neighbours) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= 200) continue;
                const int j = at[place(nx, ny)];
                if (j < 0 || taken[static_cast<std::size_t>(j)]) continue;
                taken[static_cast<std::size_t>(j)] = true;
                stack.push_back(static_cast<std::size_t>(j));
            }
        }
    }
    for (const PixelChange& p : pixels) at[place(p.x, p.y)] = -1;
}

// The changed pixels: for each new value, one path for each connected region.
void pixel_paths(std::string& out, std::span<const PixelChange> changed,
                 const std::array<std::string, 4>& colours, int width) {
    static thread_local std::array<std::vector<PixelChange>, 4> by_value;
    static thread_local std::vector<PixelChange> regions;
    static thread_local std::vector<std::size_t> starts;
    for (std::vector<PixelChange>& pixels : by_value) pixels.clear();
    for (const PixelChange& p : changed) by_value[p.value & 3].push_back(p);
    for (std::size_t value = 0; value < by_value.size(); ++value) {
        find_regions(by_value[value], width, regions, starts);
        for (std::size_t r = 0; r < starts.size(); ++r) {
            const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : regions.size();
            out += "<path fill=\"";
            out += colours[value];
            out += "\" d=\"";
            append_pixel_outline(out, std::span(regions).subspan(starts[r], end - starts[r]));
            out += "\"/>\n";
        }
    }
}

void element(std::string& out, const DrawnPrimitive& d, std::span<const PixelChange> changed,
             const std::array<std::string, 4>& colours, int width) {
    const std::string& colour = colours[static_cast<std::size_t>(d.colour & 3)];
    switch (d.kind) {
        case PrimitiveKind::line:
            return line(out, d.x1, d.y1, d.x2, d.y2, colour);
        case PrimitiveKind::box:
            return box(out, d, colour);
        case PrimitiveKind::filled_box:
            return rect(out, d.x1, d.y1, d.x2 - d.x1 + 1, d.y2 - d.y1 + 1, colour);
        case PrimitiveKind::point:
            return rect(out, d.x1, d.y1, 1, 1, colour);
        case PrimitiveKind::ellipse:
            return ellipse(out, d, colour);
        case PrimitiveKind::clear:
            return rect(out, 0, 0, width, 200, colours[0]);
        case PrimitiveKind::flood_fill:
        case PrimitiveKind::block:
        case PrimitiveKind::characters:
        case PrimitiveKind::image:
            return pixel_paths(out, changed, colours, width);
    }
}

// A group's name says what its record draws; the margin's blanking is the load's own step.
std::string group_name(char letter) {
    if (letter == 0) return "margin";
    const char* name = record_name(letter);
    return name == nullptr ? "record" : name;
}

}  // namespace

// Writes each record's group as the replay draws it: a group is finished when the next
// record starts.
class SvgWriter : public StepListener {
  public:
    SvgWriter(const DrawingTrace& finished, ByteSink& out) : width_(finished.width()), out_(out) {
        const std::array<std::uint32_t, 4> rgb = finished.colours();
        for (std::size_t v = 0; v < 4; ++v) colours_[v] = hex(rgb[v]);
        const std::string w = std::to_string(width_);
        std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        head +=
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" "
            "viewBox=\"0 0 " +
            w + " 200\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n";
        head += "<defs><clipPath id=\"screen\"><rect width=\"" + w +
                "\" height=\"200\"/></clipPath></defs>\n";
        head += "<rect id=\"background\" width=\"" + w + "\" height=\"200\" fill=\"" + colours_[0] +
                "\"/>\n";
        head += "<g clip-path=\"url(#screen)\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
        out_.write(head);
    }

    void step(const DrawnPrimitive& d, int record, const TracedRecord& kind,
              std::span<const PixelChange> changed) override {
        for (const PixelChange& p : changed) picture_[at(p.x, p.y)] = p.value;
        const std::span<const PixelChange> shown = area_shown(d, changed);
        // The load's own steps (its clear, its margin blanks) form one group; a record's, one.
        const bool same_group =
            !first_ && (record == record_ || (kind_.letter == 0 && kind.letter == 0));
        if (!same_group) {
            if (!first_) finish_group();
            record_ = record;
            kind_ = kind;
        }
        const bool first = first_;
        first_ = false;
        if (is_text_record(kind_.letter)) {
            // A stroke-font text: its strokes of one colour as one path, its raster parts as
            // areas.
            if (d.kind == PrimitiveKind::line && (d.x1 != d.x2 || d.y1 != d.y2)) {
                std::string& strokes = strokes_[static_cast<std::size_t>(d.colour & 3)];
                append_at_centre(strokes, "M", d.x1);
                append_at_centre(strokes, " ", d.y1);
                append_at_centre(strokes, "L", d.x2);
                append_at_centre(strokes, " ", d.y2);
            } else {
                element(body_, d, shown, colours_, width_);
            }
            return;
        }
        // The first clear is the background, written once above; of the load's own steps only
        // those that changed the picture are kept.
        const bool background = first && d.kind == PrimitiveKind::clear;
        if (background || (kind_.letter == 0 && changed.empty())) return;
        element(body_, d, shown, colours_, width_);
    }

    void finish() {
        finish_group();
        out_.write("</g>\n</svg>\n");
    }

  private:
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    // What an area shows once drawn, each pixel as the picture now has it: a put its whole
    // block, a fill what it painted and the ink around it. An earlier stroke follows its ideal
    // line, not its pixels, so without this it would show through a block beside the pixels
    // that the block erased or left, and leave specks of background at a fill's rim.
    std::span<const PixelChange> area_shown(const DrawnPrimitive& d,
                                            std::span<const PixelChange> changed) {
        if (d.kind != PrimitiveKind::block && d.kind != PrimitiveKind::flood_fill) return changed;
        std::vector<PixelChange>& shown = shown_;
        shown.clear();
        if (d.kind == PrimitiveKind::block) {
            for (int y = d.y1; y <= d.y2; ++y)
                for (int x = d.x1; x <= d.x2; ++x)
                    shown.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint8_t>(y),
                                     picture_[at(x, y)]});
        } else if (d.kind == PrimitiveKind::flood_fill) {
            shown.assign(changed.begin(), changed.end());
            for (const PixelChange& p : changed) taken_[at(p.x, p.y)] = true;
            for (const PixelChange& p : changed)
                for (int y = std::max(p.y - 1, 0); y <= std::min(p.y + 1, 199); ++y)
                    for (int x = std::max(p.x - 1, 0); x <= std::min(p.x + 1, width_ - 1); ++x) {
                        const std::size_t i = at(x, y);
                        if (taken_[i] || picture_[i] == 0) continue;
                        taken_[i] = true;
                        shown.push_back({static_cast<std::uint16_t>(x),
                                         static_cast<std::uint8_t>(y), picture_[i]});
                    }
            for (const PixelChange& p : shown) taken_[at(p.x, p.y)] = false;
        }
        return shown;
    }

    void finish_group() {
        const bool text = is_text_record(kind_.letter);
        if (text || !body_.empty()) {
            std::string& head = head_;
            head = "<g id=\"";
            head += group_name(kind_.letter);
            append(head, "-", record_ + 1);
            head += "\">\n";
            if (text) {
                // The title, then the strokes from the highest colour down.
                head += "<title>";
                append_escaped(head, kind_.text);
                head += "</title>\n";
                for (std::size_t colour = strokes_.size(); colour-- > 0;) {
                    if (strokes_[colour].empty()) continue;
                    head += "<path fill=\"none\" stroke=\"";
                    head += colours_[colour];
                    head += "\" d=\"";
                    head += strokes_[colour];
                    head += "\"/>\n";
                }
            }
            out_.write(head);
            out_.write(body_);
            out_.write("</g>\n");
        }
        body_.clear();
        for (std::string& strokes : strokes_) strokes.clear();
    }

    int width_;
    std::vector<std::uint8_t> picture_ =
        std::vector<std::uint8_t>(static_cast<std::size_t>(width_ * 200), 0);  // as drawn so far
    std::vector<bool> taken_ = std::vector<bool>(picture_.size(), false);  // a fill's, meanwhile
    std::vector<PixelChange> shown_;  // an area's pixels as shown (kept for its room)
    std::array<std::string, 4> colours_;
    ByteSink& out_;
    bool first_ = true;
    int record_ = 0;
    TracedRecord kind_;
    std::string head_;  // a group's opening (kept for its room)
    std::string body_;
    std::array<std::string, 4> strokes_;  // a text's path data by colour
};

void write_svg(const ExportSource& source, ByteSink& out) {
    // The finished picture's registers give the colours; then each group is written as the
    // replay draws it.
    SvgWriter writer(trace_input(source, TraceDetail::picture), out);
    trace_input(source, writer);
    writer.finish();
}

std::string svg_document(const ExportSource& source) {
    StringSink out;
    write_svg(source, out);
    return std::move(out.bytes);
}
