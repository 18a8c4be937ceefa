// From a font design to its glyphs and its file.
#include "font_glyphs.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "hershey.h"
#include "outline.h"

namespace {

const HersheyGlyph& glyph_of(const std::vector<HersheyGlyph>& glyphs, char c) {
    return glyphs.at(static_cast<std::size_t>(c - 32));
}

std::vector<HersheyGlyph> read_ascii_glyphs(const std::string& path, const char* name) {
    std::vector<HersheyGlyph> glyphs = read_hershey_file(path);
    if (glyphs.size() < 95) throw std::runtime_error(std::string(name) + ": fewer than 95 glyphs");
    glyphs.resize(95);
    return glyphs;
}

double ink_centre(const HersheyGlyph& g) {
    double lo = 1e9, hi = -1e9;
    for (const auto& s : g.strokes) {
        for (const auto& p : s) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    }
    return g.strokes.empty() ? (g.left + g.right) / 2 : (lo + hi) / 2;
}

double ink_top(const HersheyGlyph& g) {
    double top = 1e9;
    for (const auto& s : g.strokes) {
        for (const auto& p : s) top = std::min(top, p.y);
    }
    return top;
}

HersheyStroke dot(double x, double y) {
    return {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x, y}};
}

// A small letter lowered towards the baseline until its top, as it stands lifted in the cell,
// is no higher than `top`: room for a mark above it.
HersheyGlyph lowered_to(const HersheyGlyph& letter, const CellFit& fit, double top) {
    const double now = ink_top(letter), wanted = unlifted(top, fit);
    if (lifted(now, fit) >= top || now >= fit.baseline) return letter;
    HersheyGlyph out = letter;
    const double factor = (fit.baseline - wanted) / (fit.baseline - now);
    for (auto& stroke : out.strokes) {
        for (auto& p : stroke) p.y = fit.baseline + (p.y - fit.baseline) * factor;
    }
    return out;
}

// Blank kept between a mark and its letter, and the mark's own height, in Hershey units as the
// lifted letters stand; an outline adds its pen on both sides of each, and to the gap.
constexpr double mark_gap = 3, mark_height = 1, accent_height = 4;

// The four characters after ASCII in the PC character set: house, C cedilla, u and e with
// their marks, made from the font's own letters (lowered where the cell leaves no room above
// them for a mark).
std::vector<HersheyGlyph> pc_extras(const std::vector<HersheyGlyph>& glyphs, const CellFit& fit,
                                    double outline_radius) {
    const double baseline = fit.baseline;
    std::vector<HersheyGlyph> out;
    const HersheyGlyph& h = glyph_of(glyphs, 'H');
    HersheyGlyph house;
    house.left = h.left;
    house.right = h.right;
    const double cx = (h.left + h.right) / 2, half = std::max(2.0, (h.right - h.left) / 2 - 3);
    const double cap = baseline - ink_top(h);
    house.strokes.push_back({{cx - half, baseline},
                             {cx + half, baseline},
                             {cx + half, baseline - cap * 0.55},
                             {cx, baseline - cap},
                             {cx - half, baseline - cap * 0.55},
                             {cx - half, baseline}});
    out.push_back(house);

    HersheyGlyph cedilla = glyph_of(glyphs, 'C');
    const double cc = ink_centre(cedilla);
    cedilla.strokes.push_back({{cc, baseline},
                               {cc, baseline + 2},
                               {cc + 2, baseline + 3},
                               {cc + 2, baseline + 5},
                               {cc, baseline + 6},
                               {cc - 2, baseline + 5}});
    out.push_back(cedilla);

    // The marks keep clear of the letter and of the cell's top, pen included.
    const double pen = outline_radius, gap = mark_gap + pen;
    const HersheyGlyph u =
        lowered_to(glyph_of(glyphs, 'u'), fit, fit.top + mark_height + 3 * pen + gap);
    const double uc = ink_centre(u), u_top = lifted(ink_top(u), fit);
    const double dots = unlifted(std::max(u_top - 2 * pen - gap, fit.top + mark_height + pen), fit);
    HersheyGlyph umlaut = u;
    umlaut.strokes.push_back(dot(uc - 4 - pen, dots - mark_height));
    umlaut.strokes.push_back(dot(uc + 3 + pen, dots - mark_height));
    out.push_back(umlaut);

    HersheyGlyph acute =
        lowered_to(glyph_of(glyphs, 'e'), fit, fit.top + accent_height + 3 * pen + gap);
    const double ec = ink_centre(acute), e_top = lifted(ink_top(acute), fit);
    const double low = unlifted(e_top - 2 * pen - gap, fit);
    const double high = unlifted(std::max(fit.top + pen, e_top - 2 * pen - gap - 6), fit);
    acute.strokes.push_back({{ec - 1, low}, {ec + 3, high}});
    out.push_back(acute);
    return out;
}

// Only small letters are made taller, or capitals and digits would lose the shape of their
// upper half; only letters are stretched to join, or digits and signs would turn round.
CellFit fit_for(const CellFit& font_fit, std::size_t glyph_index) {
    const int code = static_cast<int>(glyph_index) + 32;
    const bool small_letter = (code >= 'a' && code <= 'z') || code == 129 || code == 130;
    const bool letter = small_letter || (code >= 'A' && code <= 'Z') || code == 128;
    CellFit fit = font_fit;
    if (!small_letter) fit.x_line_to = fit.x_line;
    if (!letter) fit.stretch = false;
    return fit;
}

}  // namespace

std::vector<FittedGlyph> make_glyphs(const FontDesign& design, const std::string& hershey_dir) {
    std::vector<HersheyGlyph> glyphs =
        read_ascii_glyphs(hershey_dir + "/" + design.source, design.source);
    for (const Borrowed& b : design.borrowed) {
        const std::vector<HersheyGlyph> other =
            read_ascii_glyphs(hershey_dir + "/" + b.source, b.source);
        for (const char* c = b.characters; *c; ++c)
            glyphs[static_cast<std::size_t>(*c - 32)] = glyph_of(other, *c);
    }
    for (const Edited& e : design.edited) {
        for (const char* c = e.characters; *c; ++c) {
            HersheyGlyph& g = glyphs[static_cast<std::size_t>(*c - 32)];
            g = e.edit(g);
        }
    }
    if (design.single_weight > 0) {
        for (auto& g : glyphs) g = single_weight(g, design.single_weight);
    }
    for (const auto& extra : pc_extras(glyphs, design.fit, design.outline_radius))
        glyphs.push_back(extra);
    std::vector<FittedGlyph> out;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const bool dotted = i < 95 && std::string_view("ij!?").find(static_cast<char>(i + 32)) !=
                                          std::string_view::npos;
        const HersheyGlyph glyph = design.dot_clearance > 0 && dotted
                                       ? clear_dots(glyphs[i], design.fit, design.dot_clearance)
                                       : glyphs[i];
        const HersheyGlyph shaped =
            design.outline_radius > 0 ? outline_glyph(glyph, design.outline_radius, 0.3) : glyph;
        out.push_back(fit_to_cell(shaped, fit_for(design.fit, i)));
    }
    return out;
}

std::string font_file(const FontDesign& design, const std::vector<FittedGlyph>& glyphs) {
    const int width = cell_width_units(design.fit), height = cell_height_units(design.fit);
    if (width < 1 || width > 99 || height < 1 || height > 99) {
        throw std::runtime_error(std::string(design.name) + ": cell size out of range");
    }
    std::string data;
    for (const FittedGlyph& glyph : glyphs)
        data += "\"" + encode_glyph(glyph.joined, width) + "\"\r\n";
    char size[8];
    std::snprintf(size, sizeof size, "%02d%02d", width, height);
    data += "\"" + std::string(size) + "\"\r\n";
    // The program's own file layout: a 0x1A after the data, filler to whole 128-byte records.
    data += '\x1a';
    while (data.size() % 128 != 0) data += '\0';
    return data;
}
