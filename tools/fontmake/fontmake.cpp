// fontmake: makes the program's five stroke fonts (FONT.1 .. FONT.5) from Hershey data.
//   fontmake [HERSHEY_DIR [OUT_DIR]]
// Each font file holds 100 items: the glyphs of codes 32..130 in the glyph language, each in
// double quotes on a line of its own, then the cell size as four digits (width, height).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "glyph_code.h"
#include "glyph_edits.h"
#include "hershey.h"
#include "outline.h"

namespace {

// Characters taken from another Hershey file than the font's own, where its own glyphs are
// too like their neighbours.
struct Borrowed {
    const char* characters;
    const char* source;
};

struct Edited {
    const char* characters;
    GlyphEdit edit;
};

struct FontDesign {
    const char* extension;
    const char* name;
    const char* source;  // Hershey file
    CellFit fit;
    double outline_radius;  // 0: the strokes themselves
    std::vector<Borrowed> borrowed = {};
    double dot_clearance = 0;  // 0: dots as drawn; else the dots of i, j, ! and ?: clear_dots
    std::vector<Edited> edited = {};  // applied in turn, before single_weight
    double single_weight = 0;  // 0: lines drawn double for weight stay double
};

// Sans capital I and small l are the same bar in the Hershey data.
const Edited serifed_capital_i{"I", serifed(3)};
Edited eight_with_top_loop(double narrowed_to) {
    return {"8", narrowed_above(-2, -6, narrowed_to)};
}

const FontDesign designs[] = {
    // The tail of e stops short of its bar and both ends of s short of its bowls, so that in
    // small frames neither closes up into a.
    {"1",
     "PLAIN",
     "futural.jhf",
     {-12, 9, 16, 20, 1, false},
     0,
     {},
     7,
     {{"e", trimmed(0, 1)}, {"s", trimmed(1, 1)}, serifed_capital_i,
      eight_with_top_loop(0.55),
      {"6", trimmed(2, 0)}}},
    {"2", "OUTLINE", "futural.jhf", {-14, 9, 18, 28, 2, false}, 2, {}, 0, {serifed_capital_i}},
    // The barbs at the ends of S and the ball of a fill them in small frames.
    {"3",
     "ROMAN",
     "timesr.jhf",
     {-12, 9, 16, 24, 1, false, -5, -6},
     0,
     {},
     7,
     {{"S", trimmed(3, 2)},
      {"a", trimmed(4, 0)},
      {"l", tailed(5)}, {"6", trimmed(6, 0)}, eight_with_top_loop(0.65)},
     1.5},
    {"4",
     "GOTHIC",
     "gothitt.jhf",
     {-12, 9, 15, 24, 1, false, -5, -7.5, 3},
     0,
     {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "gothgbt.jhf"}, {"cHJ", "gothgrt.jhf"}}},
    {"5",
     "SCRIPT",
     "scripts.jhf",
     {-12, 9, 14, 24, 1, true, 0, -7, 0, 1.6},
     0,
     {{"Q", "timesi.jhf"}},
     0,
     {{"ij", dots_raised(5)}}},
};

const HersheyGlyph& glyph_of(const std::vector<HersheyGlyph>& glyphs, char c) {
    return glyphs.at(static_cast<std::size_t>(c - 32));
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

// The four characters after ASCII in the PC character set: house, C cedilla, u and e with
// their marks, made from the font's own letters.
std::vector<HersheyGlyph> pc_extras(const std::vector<HersheyGlyph>& glyphs, double baseline) {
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

    HersheyGlyph umlaut = glyph_of(glyphs, 'u');
    const double uc = ink_centre(umlaut), ut = ink_top(umlaut);
    umlaut.strokes.push_back(dot(uc - 4, ut - 4));
    umlaut.strokes.push_back(dot(uc + 3, ut - 4));
    out.push_back(umlaut);

    HersheyGlyph acute = glyph_of(glyphs, 'e');
    const double ec = ink_centre(acute), et = ink_top(acute);
    acute.strokes.push_back({{ec - 1, et - 2}, {ec + 3, et - 6}});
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

void write_font(const FontDesign& design, const std::string& hershey_dir,
                const std::string& out_dir) {
    std::vector<HersheyGlyph> glyphs = read_hershey_file(hershey_dir + "/" + design.source);
    if (glyphs.size() < 95)
        throw std::runtime_error(std::string(design.source) + ": fewer than 95 glyphs");
    glyphs.resize(95);
    for (const Borrowed& b : design.borrowed) {
        const std::vector<HersheyGlyph> other = read_hershey_file(hershey_dir + "/" + b.source);
        if (other.size() < 95)
            throw std::runtime_error(std::string(b.source) + ": fewer than 95 glyphs");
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
    for (const auto& extra : pc_extras(glyphs, design.fit.baseline)) glyphs.push_back(extra);
    const int width = cell_width_units(design.fit), height = cell_height_units(design.fit);
    if (width < 1 || width > 99 || height < 1 || height > 99) {
        throw std::runtime_error(std::string(design.name) + ": cell size out of range");
    }
    std::string data;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const bool dotted = i < 95 && std::string_view("ij!?").find(static_cast<char>(i + 32)) !=
                                          std::string_view::npos;
        const HersheyGlyph glyph = design.dot_clearance > 0 && dotted
                                       ? clear_dots(glyphs[i], design.fit, design.dot_clearance)
                                       : glyphs[i];
        const HersheyGlyph shaped =
            design.outline_radius > 0 ? outline_glyph(glyph, design.outline_radius, 0.3) : glyph;
        const std::string code = encode_glyph(fit_to_cell(shaped, fit_for(design.fit, i)), width);
        longest = std::max(longest, code.size());
        data += "\"" + code + "\"\r\n";
    }
    char size[8];
    std::snprintf(size, sizeof size, "%02d%02d", width, height);
    data += "\"" + std::string(size) + "\"\r\n";
    // The program's own file layout: a 0x1A after the data, filler to whole 128-byte records.
    data += '\x1a';
    while (data.size() % 128 != 0) data += '\0';
    const std::string path = out_dir + "/FONT." + design.extension;
    std::ofstream out(path, std::ios::binary);
    out << data;
    if (!out) throw std::runtime_error("cannot write " + path);
    std::cout << path << " " << design.name << ": cell " << width << "x" << height
              << ", longest glyph " << longest << " characters\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string hershey_dir = argc > 1 ? argv[1] : "/usr/share/hershey-fonts";
    const std::string out_dir = argc > 2 ? argv[2] : "data";
    try {
        for (const auto& design : designs) write_font(design, hershey_dir, out_dir);
    } catch (const std::exception& e) {
        std::cerr << "fontmake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
