// PLAIN and ROMAN are read at 8 pixels, where a letter is five or six pixels wide. There a
// reader tells the characters that look most alike apart by a few features: how many bowls a
// digit closes and where, whether a back is straight, where the middle of a W or an M ends.
// Each is measured from the lit pixels, at every place a letter can stand within a pixel (a
// letter after the first starts a part of a pixel across), and every pair that fails is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/shipped_font_drawer.h"

namespace {

constexpr int letter_height = 8;
constexpr float shifts[] = {0.0f, 0.25f, 0.5f, 0.75f};

// One character's ink as rows and columns of its own box.
class Glyph {
  public:
    explicit Glyph(const Ink& ink) {
        for (const auto& [x, y] : ink) {
            left_ = std::min(left_, x), right_ = std::max(right_, x);
            top_ = std::min(top_, y), bottom_ = std::max(bottom_, y);
        }
        ink_ = ink;
    }
    int width() const { return ink_.empty() ? 0 : right_ - left_ + 1; }
    int height() const { return ink_.empty() ? 0 : bottom_ - top_ + 1; }
    bool lit(int column, int row) const { return ink_.count({left_ + column, top_ + row}) > 0; }

    // Strokes a row crosses: runs of lit pixels.
    int runs(int row) const {
        int n = 0;
        for (int c = 0; c < width(); ++c) n += lit(c, row) && !lit(c - 1, row);
        return n;
    }
    // Where the bowls the ink closes in stand: the mean row of each, from the box's top.
    std::vector<double> bowls() const {
        std::vector<double> middles;
        for (const EnclosedArea& area : enclosed_areas(ink_))
            middles.push_back(area.middle_y - top_);
        return middles;
    }
    // The column with the most ink: the stem of an f.
    int stem() const {
        int best = 0, most = -1;
        for (int c = 0; c < width(); ++c) {
            int n = 0;
            for (int r = 0; r < height(); ++r) n += lit(c, r);
            if (n > most) best = c, most = n;
        }
        return best;
    }

  private:
    Ink ink_;
    int left_ = 1 << 20, top_ = 1 << 20, right_ = -(1 << 20), bottom_ = -(1 << 20);
};

// Blank columns between the letters of a text: the places a reader sees one letter end.
int breaks(const Ink& ink) {
    std::set<int> columns;
    for (const auto& p : ink) columns.insert(p.first);
    int n = 0;
    for (auto c = columns.begin(); c != columns.end() && std::next(c) != columns.end(); ++c)
        n += *std::next(c) > *c + 1;
    return n;
}

std::string bowl_form(const Glyph& g) {
    const std::vector<double> bowls = g.bowls();
    if (bowls.empty()) return "no bowl";
    if (bowls.size() >= 2) return "two bowls";
    return bowls[0] < (g.height() - 1) / 2.0 ? "a bowl above" : "a bowl below";
}

// What a reader sees of one character that a look-alike lacks; empty when it is as it should
// be, else what is wrong.
using Telltale = std::function<std::string(ShippedFontDrawer&, float shift)>;

Glyph drawn(ShippedFontDrawer& drawer, const std::string& text, float shift) {
    return Glyph(drawer.ink(text, letter_height, shift));
}

// A digit with the bowls it should close, and no others.
Telltale bowls(const std::string& digit, const std::string& form) {
    return [=](ShippedFontDrawer& drawer, float shift) {
        const std::string seen = bowl_form(drawn(drawer, digit, shift));
        return seen == form ? std::string() : digit + " has " + seen;
    };
}

// The back of B is a straight stem, lit top to bottom in one column (a serif may stand out
// beside it).
std::string straight_back(ShippedFontDrawer& drawer, float shift) {
    const Glyph b = drawn(drawer, "B", shift);
    for (int c = 0; c < b.width() / 2; ++c) {
        int r = 0;
        while (r < b.height() && b.lit(c, r)) ++r;
        if (r == b.height()) return "";
    }
    return "B's back is not straight";
}

// The 8 is round at its top and at its foot, where the B has corners.
std::string round_eight(ShippedFontDrawer& drawer, float shift) {
    const Glyph eight = drawn(drawer, "8", shift);
    const bool corner = eight.lit(0, 0) || eight.lit(0, eight.height() - 1);
    return corner ? "8 has a corner on its left" : "";
}

// The middle of a W rises less high than its outer strokes (two strokes only cross its two top
// rows), and the W is one letter, its halves joined.
std::string one_w(ShippedFontDrawer& drawer, float shift) {
    const Ink ink = drawer.ink("W", letter_height, shift);
    const Glyph w(ink);
    if (w.height() < 3 || w.runs(0) != 2 || w.runs(1) != 2) return "W's middle reaches its top";
    return breaks(ink) == 0 ? "" : "W's halves stand apart";
}

// The middle of an M stops above the baseline: its two bottom rows show the two legs only.
std::string m_middle_above_baseline(ShippedFontDrawer& drawer, float shift) {
    const Glyph m = drawn(drawer, "M", shift);
    const int h = m.height();
    return h >= 3 && m.runs(h - 1) == 2 && m.runs(h - 2) == 2 ? "" : "M's middle reaches its foot";
}

// A W or an M between two H keeps as clear of them as an H between two H does.
Telltale within_cell(const std::string& letter) {
    return [=](ShippedFontDrawer& drawer, float shift) {
        const int h = breaks(drawer.ink("HHH", letter_height, shift));
        const int seen = breaks(drawer.ink("H" + letter + "H", letter_height, shift));
        return seen >= h ? std::string() : letter + " runs into its neighbours";
    };
}

// An f crosses its stem with a bar clear of the hook above (a long s has no bar to the right).
std::string crossed_f(ShippedFontDrawer& drawer, float shift) {
    const Glyph f = drawn(drawer, "f", shift);
    const int stem = f.stem();
    for (int r = 2; r < f.height() - 1; ++r) {
        if (f.lit(stem - 1, r) && f.lit(stem + 1, r) && !f.lit(stem + 1, r - 1)) return "";
    }
    return "f has no bar clear of its hook";
}

struct Pair {
    const char* fonts;  // the font files it is checked in
    const char* pair;
    std::vector<Telltale> telltales;
};

const Pair pairs[] = {
    {"13", "W/VV", {one_w, within_cell("W")}},
    {"13", "M within its cell", {m_middle_above_baseline, within_cell("M")}},
    {"13", "6/8", {bowls("6", "a bowl below"), bowls("8", "two bowls")}},
    {"13", "8/9", {bowls("8", "two bowls"), bowls("9", "a bowl above")}},
    {"13", "6/9", {bowls("6", "a bowl below"), bowls("9", "a bowl above")}},
    {"13", "B/8", {straight_back, round_eight}},
    {"3", "5/6", {bowls("5", "no bowl"), bowls("6", "a bowl below")}},
    {"3", "f/long s", {crossed_f}},
};

const char* font_name(char font) {
    return font == '1' ? "PLAIN" : "ROMAN";
}

TEST(SmallLetters, LookalikesKeepTheirTelltalesAt8Pixels) {
    std::ostringstream failing;
    for (const char font : {'1', '3'}) {
        ShippedFontDrawer drawer(std::string(1, font));
        for (const Pair& p : pairs) {
            if (std::string(p.fonts).find(font) == std::string::npos) continue;
            std::map<std::string, std::string> faults;  // each with the shifts it shows at
            for (const float shift : shifts) {
                for (const Telltale& telltale : p.telltales) {
                    const std::string fault = telltale(drawer, shift);
                    if (!fault.empty()) faults[fault] += " +" + std::to_string(shift).substr(0, 4);
                }
            }
            for (const auto& [fault, at] : faults)
                failing << "  " << font_name(font) << " " << p.pair << ": " << fault << " (at" << at
                        << " pixel)\n";
        }
    }
    EXPECT_TRUE(failing.str().empty()) << "pairs that draw alike at 8 pixels:\n" << failing.str();
}

}  // namespace
