// The fonts that come with the program read as a reader expects at the sizes they are used at:
// characters easily taken for one another draw apart, marks stay clear of their letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "command_fixture.h"
#include "text/text.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y from the text's origin
using Ink = std::set<Pixel>;

constexpr int ox = 40, oy = 120;  // the text origin, with room above for 100-pixel letters

// The fonts come from data/, or from the folder CGADRAW_FONTS names: the same measures taken of
// another set of fonts (an older one, to see what a change mended).
std::string font_folder() {
    const char* other = std::getenv("CGADRAW_FONTS");
    return other != nullptr && *other != '\0' ? other : CGADRAW_DATA_DIR;
}

// A shipped font drawn on a cleared 320x200 screen, one text at a time, as the character
// sheets draw it: the letter height in pixels, a font unit as wide as it is high.
struct ShippedFontDrawer {
    CommandFixture f;
    explicit ShippedFontDrawer(const std::string& font) {
        f.pc.disk().set_home({font_folder()});
        load_font(f.program, font, FontUse::entry);
        f.s().cursor.x = 310;  // the cursor image out of the way
        f.s().cursor.y = 195;
    }
    Ink ink(const std::string& text, int height) {
        Session& s = f.s();
        f.pc.graphics.clear_screen();
        s.text.origin_x = ox;
        s.text.origin_y = oy;
        s.text.scale_x = s.text.scale_y = static_cast<float>(height) / s.text.cell_height;
        s.text.angle = 0;
        draw_text(f.program, text);
        Ink lit;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                if (f.pc.graphics.read_pixel(x, y) != 0) lit.insert({x - ox, y - oy});
            }
        }
        return lit;
    }
};

// Pixels of `a` more than `reach` pixels away from every pixel of `b`: what a reader sees that
// the other lacks, not counting strokes that lie that little aside.
int apart(const Ink& a, const Ink& b, int reach) {
    int n = 0;
    for (const auto& [x, y] : a) {
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy) {
            for (int dx = -reach; dx <= reach && !near; ++dx) near = b.count({x + dx, y + dy}) > 0;
        }
        n += !near;
    }
    return n;
}

int difference(const Ink& a, const Ink& b, int reach) {
    return apart(a, b, reach) + apart(b, a, reach);
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box box_of(const Ink& ink) {
    Box b;
    for (const auto& [x, y] : ink) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// The ink moved so that its box's middle is at the origin, and, when `squeeze_to` is given,
// squeezed across into that width first: a reader tells "rn" from "m", and a small O from a 0,
// by their shape, not by their place or spacing.
Ink centred(const Ink& ink, int squeeze_to = 0) {
    const Box b = box_of(ink);
    const bool squeeze = squeeze_to > 0 && b.width() > squeeze_to;
    const int width = squeeze ? squeeze_to : b.width();
    Ink out;
    for (const auto& [x, y] : ink) {
        int at = x - b.left;
        if (squeeze) at = static_cast<int>(std::lround(double(at) * (width - 1) / (b.width() - 1)));
        out.insert({at - width / 2, y - b.top - b.height() / 2});
    }
    return out;
}

// True when a blank column of pixels runs between the ink of two letters drawn side by side:
// the reader sees two letters, not one.
bool stand_apart(const Ink& ink) {
    std::set<int> columns;
    for (const auto& p : ink) columns.insert(p.first);
    return !columns.empty() &&
           *columns.rbegin() - *columns.begin() + 1 > static_cast<int>(columns.size());
}

// How far apart two texts draw by shape: the second is one character, the first one or two
// (squeezed into the second's width).
int shape_difference(const Ink& a, const Ink& b, bool squeeze) {
    if (a.empty() || b.empty()) return static_cast<int>(a.size() + b.size());
    return difference(centred(a, squeeze ? box_of(b).width() : 0), centred(b), 1);
}

// Groups of pixels that touch, corners included.
int pieces(const Ink& ink) {
    std::set<Pixel> left = ink;
    int n = 0;
    while (!left.empty()) {
        ++n;
        std::vector<Pixel> todo{*left.begin()};
        left.erase(left.begin());
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto found = left.find({x + dx, y + dy});
                    if (found == left.end()) continue;
                    todo.push_back(*found);
                    left.erase(found);
                }
            }
        }
    }
    return n;
}

const char* const fonts[] = {"1", "2", "3", "4", "5"};
const std::map<std::string, std::string> font_names = {
    {"1", "PLAIN"}, {"2", "OUTLINE"}, {"3", "ROMAN"}, {"4", "GOTHIC"}, {"5", "SCRIPT"}};

// At 24 pixels every font keeps these apart. Two letters are taken for one only when they
// touch: then they are squeezed into the width of the one letter and compared by shape.
const std::pair<const char*, const char*> lookalikes[] = {
    {"I", "J"},  {"I", "l"},  {"l", "1"}, {"l", "|"}, {"O", "0"}, {"Z", "2"},
    {"S", "5"},  {"B", "8"},  {"e", "c"}, {"a", "o"}, {"n", "h"}, {"u", "v"},
    {"rn", "m"}, {"uv", "w"}, {"6", "8"}, {"B", "H"}, {"S", "8"}};
// Six pixels apart is what OUTLINE's and GOTHIC's l and | were before their bars were broken.
constexpr int least_apart_at_24 = 7;

TEST(ShippedFonts, LookalikesDrawApartAt24Pixels) {
    for (const char* font : fonts) {
        ShippedFontDrawer drawer(font);
        for (const auto& [one, other] : lookalikes) {
            const Ink a = drawer.ink(one, 24);
            const bool two_letters = std::string(one).size() > 1;
            if (two_letters && stand_apart(a)) continue;
            const int measured = shape_difference(a, drawer.ink(other, 24), two_letters);
            EXPECT_GE(measured, least_apart_at_24)
                << font_names.at(font) << ": " << one << " and " << other << " " << measured;
        }
    }
}

// PLAIN and ROMAN are read at 8 pixels too: no capital or digit is taken for another there.
TEST(ShippedFonts, CapitalsAndDigitsDrawApartAt8Pixels) {
    const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const char* font : {"1", "3"}) {
        ShippedFontDrawer drawer(font);
        std::vector<Ink> inks;
        for (const char c : characters) inks.push_back(drawer.ink(std::string(1, c), 8));
        for (std::size_t i = 0; i < inks.size(); ++i) {
            for (std::size_t j = i + 1; j < inks.size(); ++j) {
                const int measured = difference(inks[i], inks[j], 0);
                EXPECT_GE(measured, 3) << font_names.at(font) << ": " << characters[i] << " and "
                                       << characters[j] << " " << measured;
            }
        }
    }
}

// The dots of u umlaut and the accent of e acute stay clear of their letters at 24 pixels
// (and the dot of i and j), and the caret is a mark above the capitals' lower third, with
// no stem.
TEST(ShippedFonts, MarksStayClearOfTheirLetters) {
    for (const char* font : fonts) {
        ShippedFontDrawer drawer(font);
        for (const auto& [text, parts] : {std::pair{"\x81", 3}, {"\x82", 2}, {"i", 2}, {"j", 2}}) {
            EXPECT_GE(pieces(drawer.ink(text, 24)), parts)
                << font_names.at(font) << ": character " << int{static_cast<unsigned char>(*text)};
        }
        const Box caret = box_of(drawer.ink("^", 24)), capital = box_of(drawer.ink("H", 24));
        EXPECT_LE(caret.bottom, capital.top + 2 * capital.height() / 3)
            << font_names.at(font) << ": ^ has a stem";
    }
}

}  // namespace
