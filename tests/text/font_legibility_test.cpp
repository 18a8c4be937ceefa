// The fonts that come with the program read as a reader expects at the sizes they are used at:
// characters easily taken for one another draw apart, marks stay clear of their letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "text/shipped_font_drawer.h"

namespace {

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

// Rows of the ink, left to right, as runs of lit pixels.
using Run = std::pair<int, int>;  // first and last x
std::map<int, std::vector<Run>> runs_by_row(const Ink& ink) {
    std::map<int, std::vector<Run>> rows;
    for (const auto& [x, y] : ink) {
        auto& runs = rows[y];
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return rows;
}

// The lines a reader measures small letters against, as the font draws x.
struct Lines {
    int baseline = 0, x_top = 0;
};

// The ink sheared upright along its own stem: the middles of the narrow rows (6 pixels across
// at most: the stem, not its serifs, hooks or bowls) fitted with a line. `stem` is where the
// stem then stands.
Ink upright(const Ink& ink, double* stem = nullptr) {
    double n = 0, sy = 0, sx = 0, syy = 0, sxy = 0;
    for (const auto& [y, runs] : runs_by_row(ink)) {
        const int left = runs.front().first, right = runs.back().second;
        if (right - left > 5) continue;
        const double middle = (left + right) / 2.0;
        n += 1, sy += y, sx += middle, syy += double(y) * y, sxy += middle * y;
    }
    double slope = 0;
    const double mean_y = n > 0 ? sy / n : 0, mean_x = n > 0 ? sx / n : 0;
    if (n >= 2 && syy / n - mean_y * mean_y > 0)
        slope = (sxy / n - mean_x * mean_y) / (syy / n - mean_y * mean_y);
    if (stem != nullptr) *stem = mean_x;
    Ink out;
    for (const auto& [x, y] : ink)
        out.insert({static_cast<int>(std::lround(x - slope * (y - mean_y))), y});
    return out;
}

// How far an upright letter reaches to each side of its stem at its head and at its foot (the
// top and bottom quarter): the serifs, flags, hooks, tails and loops a reader goes by.
struct Ends {
    double head_left = 0, head_right = 0, foot_left = 0, foot_right = 0;
    double lowest_row = 0;  // the middle of the lowest row, right of the stem
    int top = 0, bottom = 0, parts = 0;
};

Ends ends_of(const Ink& ink) {
    double stem = 0;
    const Ink up = upright(ink, &stem);
    const Box b = box_of(up);
    const int band = std::max(2, b.height() / 4);
    Ends e{-99, -99, -99, -99, 0, b.top, b.bottom, pieces(ink)};
    for (const auto& [x, y] : up) {
        if (y < b.top + band)
            e.head_left = std::max(e.head_left, stem - x),
            e.head_right = std::max(e.head_right, x - stem);
        if (y > b.bottom - band)
            e.foot_left = std::max(e.foot_left, stem - x),
            e.foot_right = std::max(e.foot_right, x - stem);
    }
    const auto lowest = runs_by_row(up).rbegin()->second;
    e.lowest_row = (lowest.front().first + lowest.back().second) / 2.0 - stem;
    return e;
}

int largest_enclosed(const Ink& ink) {
    int largest = 0;
    for (const EnclosedArea& area : enclosed_areas(ink)) largest = std::max(largest, area.pixels);
    return largest;
}

// The longest run of lit pixels in the ink's top two rows, as a share of its width: a bar
// across the top (Z) or a round top (2).
double top_bar_share(const Ink& ink) {
    const Box b = box_of(ink);
    int longest = 0;
    for (const auto& [y, runs] : runs_by_row(ink)) {
        if (y > b.top + 1) break;
        for (const auto& [first, last] : runs) longest = std::max(longest, last - first + 1);
    }
    return double(longest) / b.width();
}

// The feet a letter stands on: runs of columns whose lowest ink is on the baseline, and how
// wide the narrowest is (a point or a round bottom).
struct Feet {
    int count = 0, narrowest = 1 << 20;
    std::vector<int> widths;  // left to right
};

Feet feet_of(const Ink& ink, const Lines& lines) {
    std::map<int, int> lowest;
    for (const auto& [x, y] : ink) {
        if (y > lines.baseline + 1) continue;  // a descender is no foot
        const auto [at, first] = lowest.try_emplace(x, y);
        if (!first) at->second = std::max(at->second, y);
    }
    Feet feet;
    int run = 0, last = -(1 << 20);
    const auto close = [&] {
        if (run > 0) {
            ++feet.count, feet.narrowest = std::min(feet.narrowest, run);
            feet.widths.push_back(run);
        }
        run = 0;
    };
    for (const auto& [x, y] : lowest) {
        const bool on_baseline = y >= lines.baseline - 1;
        if (!on_baseline || x != last + 1) close();
        if (on_baseline) ++run;
        last = x;
    }
    close();
    return feet;
}

// The widest run of blank columns between the first and the last ink of the rows from `top` to
// `bottom`: the space between two letters drawn side by side.
int widest_blank_columns(const Ink& ink, int top = -(1 << 20), int bottom = 1 << 20) {
    std::set<int> columns;
    for (const auto& [x, y] : ink) {
        if (y >= top && y <= bottom) columns.insert(x);
    }
    int widest = 0, before = columns.empty() ? 0 : *columns.begin();
    for (const int x : columns) widest = std::max(widest, x - before - 1), before = x;
    return widest;
}

// The same in the upper half of the small letters: where the arm of r stops short of the n
// beside it.
int widest_gap_above_middle(const Ink& ink, const Lines& lines) {
    return widest_blank_columns(ink, lines.x_top, (lines.x_top + lines.baseline) / 2);
}

// The widest blank between two strokes of one row, over the upper half of the small letters: the
// space between the stems of m or the arms of w.
int widest_gap_within_rows(const Ink& ink, const Lines& lines) {
    int widest = 0;
    for (const auto& [y, runs] : runs_by_row(ink)) {
        if (y < lines.x_top || 2 * y > lines.x_top + lines.baseline) continue;
        for (std::size_t i = 1; i < runs.size(); ++i)
            widest = std::max(widest, runs[i].first - runs[i - 1].second - 1);
    }
    return widest;
}

// How deep the two bays of an S reach in, as shares of its width: the upper one open to the
// right (rows of the upper half that the spine closes on the left), the lower open to the left.
// A $ whose bar fills them reads as a section sign.
double shallower_bay(const Ink& ink) {
    const Box b = box_of(ink);
    const int middle = (b.top + b.bottom) / 2;
    int upper = 0, lower = 0;
    for (const auto& [y, runs] : runs_by_row(ink)) {
        const int left = runs.front().first, right = runs.back().second;
        if (y > b.top && y < middle && 4 * (left - b.left) < b.width())
            upper = std::max(upper, b.right - right);
        if (y > middle && y < b.bottom && 4 * (b.right - right) < b.width())
            lower = std::max(lower, left - b.left);
    }
    return double(std::min(upper, lower)) / b.width();
}

std::string format(const char* what, double a, double b) {
    std::ostringstream out;
    out << what << " (" << a << ", " << b << ")";
    return out.str();
}

// What a reader goes by to tell each pair apart, measured on the letters as drawn: empty when
// it holds, else what is missing and the two measures.
using Telltale = std::function<std::string(const Ink&, const Ink&, const Lines&)>;

// A hook at the foot: ink 3 pixels or more left of the stem in the lower half, 3 rows or more
// above the lowest (a serif lies along the lowest rows).
bool hooked(const Ink& ink) {
    double stem = 0;
    const Ink up = upright(ink, &stem);
    const Box b = box_of(up);
    return std::any_of(up.begin(), up.end(), [&](const Pixel& p) {
        return p.first <= stem - 3 && 2 * (p.second - b.top) >= b.height() &&
               p.second <= b.bottom - 3;
    });
}

// I stands as a column, its lowest row centred on its stem; J descends below the baseline or
// hooks its foot to the left.
std::string i_and_j(const Ink& i, const Ink& j, const Lines& lines) {
    const Ends a = ends_of(i), b = ends_of(j);
    if (std::abs(a.lowest_row) > 1.5 || hooked(i) || a.bottom >= lines.baseline + 2)
        return format(
            "I's foot turns like a J's (I's lowest row from its stem, below the baseline)",
            a.lowest_row, a.bottom - lines.baseline);
    if (!hooked(j) && b.bottom < lines.baseline + 2)
        return format("J stands like an I (J's lowest row from its stem, below the baseline)",
                      b.lowest_row, b.bottom - lines.baseline);
    return {};
}

// Letters of one stem differ by a serif, flag, hook, tail or loop at one end (2 pixels or
// more), by their height, or by a break in the stem.
std::string stem_ends(const Ink& one, const Ink& other, const Lines&) {
    const Ends a = ends_of(one), b = ends_of(other);
    const double ends =
        std::max({std::abs(a.head_left - b.head_left), std::abs(a.head_right - b.head_right),
                  std::abs(a.foot_left - b.foot_left), std::abs(a.foot_right - b.foot_right)});
    const int height = std::max(std::abs(a.top - b.top), std::abs(a.bottom - b.bottom));
    if (ends >= 2 || height >= 3 || a.parts != b.parts) return {};
    return format("the same stem (ends, height apart)", ends, height);
}

// The zero is narrow, an oval at most three fifths as wide as it is tall and a fifth narrower
// than O, or it has a mark across its middle that the O lacks (a slanted O is as narrow as a
// zero, and a script O's first stroke loops into its middle: only a slash or dot tells them).
std::string o_and_zero(const Ink& o, const Ink& zero, const Lines&) {
    const Box a = box_of(o), b = box_of(zero);
    if (5 * b.width() <= 3 * b.height() && 5 * b.width() <= 4 * a.width()) return {};
    Ink middle;
    for (const auto& [x, y] : centred(zero)) {
        if (6 * std::abs(x) <= b.width() && 6 * std::abs(y) <= b.height()) middle.insert({x, y});
    }
    const int mark = apart(middle, centred(o), 1);
    if (mark >= 2) return {};
    return format("0 as wide as its height allows and unmarked (width, mark pixels)", b.width(),
                  mark);
}

// Z's top is a bar across two thirds of it at least, a third of its width longer than the
// round top of 2 has.
std::string z_and_two(const Ink& z, const Ink& two, const Lines&) {
    const double a = top_bar_share(z), b = top_bar_share(two);
    if (3 * a >= 2 && a >= b + 0.3) return {};
    return format("tops alike (bar shares)", a, b);
}

// The eye of e: a closed blank of 12 pixels at least (an opening of 3 by 4), 6 more than any in
// c; a smaller one reads as a speck in the top of a c.
std::string e_and_c(const Ink& e, const Ink& c, const Lines&) {
    const int a = largest_enclosed(e), b = largest_enclosed(c);
    if (a >= 12 && a >= b + 6) return {};
    return format("e has no eye that c lacks (largest closed blanks)", a, b);
}

// v comes to a point: it stands on one foot, 2 pixels narrower than u's narrowest, or, where u
// stands on two, no wider than 2 pixels or than u's.
std::string u_and_v(const Ink& u, const Ink& v, const Lines& lines) {
    const Feet a = feet_of(u, lines), b = feet_of(v, lines);
    const bool point = b.narrowest <= 2 || b.narrowest <= a.narrowest;
    if (b.count == 1 && (b.narrowest <= a.narrowest - 2 || (a.count >= 2 && point))) return {};
    return format("feet alike (u's narrowest, v's narrowest)", a.narrowest, b.narrowest);
}

// w stands on fewer feet than u and v side by side, and they come to points where u's are
// round: the narrowest 2 pixels narrower than u's narrowest.
std::string uv_and_w(const Ink& uv, const Ink& w, const Lines& lines) {
    const Feet a = feet_of(uv, lines), b = feet_of(w, lines);
    if (b.count >= a.count) return format("as many feet (uv, w)", a.count, b.count);
    // u's feet are all but the last, v's.
    const auto u_feet_end = a.widths.end() - (a.count >= 2 ? 1 : 0);
    const int u = *std::min_element(a.widths.begin(), u_feet_end);
    if (b.narrowest <= u - 2) return {};
    return format("w stands on u's feet (u's narrowest, w's)", u, b.narrowest);
}

// The arm of r stops short of the n (a gap of 2 pixels more than m has above its middle, with
// rn squeezed into m's width), or the peak of r rises 2 pixels above m.
std::string rn_and_m(const Ink& rn, const Ink& m, const Lines& lines) {
    const double squeeze = double(box_of(m).width()) / box_of(rn).width();
    const double a = widest_gap_above_middle(rn, lines) * squeeze,
                 b = widest_gap_above_middle(m, lines);
    if (a >= b + 2 || box_of(rn).top <= box_of(m).top - 2) return {};
    return format("no gap or peak that m lacks (gaps)", a, b);
}

struct Lookalike {
    const char* one;
    const char* other;
    Telltale telltale;
};

// At 24 pixels every font keeps these apart: by what a reader goes by where there is one, and
// in every case by the pixels of one that lie clear of the other.
const Lookalike lookalikes[] = {
    {"I", "J", i_and_j},    {"I", "l", stem_ends}, {"l", "1", stem_ends}, {"l", "|", stem_ends},
    {"O", "0", o_and_zero}, {"Z", "2", z_and_two}, {"S", "5", nullptr},   {"B", "8", nullptr},
    {"e", "c", e_and_c},    {"a", "o", nullptr},   {"n", "h", nullptr},   {"u", "v", u_and_v},
    {"rn", "m", rn_and_m},  {"uv", "w", uv_and_w}, {"6", "8", nullptr},   {"B", "H", nullptr},
    {"S", "8", nullptr}};
// Six pixels apart is what OUTLINE's and GOTHIC's l and | were before their bars were broken.
constexpr int least_apart_at_24 = 7;

TEST(ShippedFonts, LookalikesDrawApartAt24Pixels) {
    std::vector<std::string> alike;
    for (const char* font : fonts) {
        ShippedFontDrawer drawer(font);
        const Box x = box_of(drawer.ink("x", 24));
        const Lines lines{x.bottom, x.top};
        for (const auto& [one, other, telltale] : lookalikes) {
            const Ink a = drawer.ink(one, 24), b = drawer.ink(other, 24);
            const std::string name =
                std::string(font_names.at(font)) + ": " + one + " and " + other;
            // Two letters are seen as two where the blank between them is wider than any blank
            // between the strokes of the one letter they could be taken for (a one-pixel gap
            // between r and n still reads as m when m's stems stand as far apart).
            const bool two_letters = std::string(one).size() > 1;
            if (two_letters && widest_blank_columns(a) > widest_gap_within_rows(b, lines)) continue;
            {
                const int measured = shape_difference(a, b, two_letters);
                if (measured < least_apart_at_24)
                    alike.push_back(name + ": " +
                                    format("too few pixels apart", measured, least_apart_at_24));
            }
            if (telltale) {
                const std::string missing = telltale(a, b, lines);
                if (!missing.empty()) alike.push_back(name + ": " + missing);
            }
        }
    }
    std::ostringstream list;
    for (const std::string& pair : alike) list << "\n  " << pair;
    EXPECT_TRUE(alike.empty()) << alike.size() << " pairs draw alike at 24 pixels:" << list.str();
}

// A $ is an S with a bar: the bays of the S reach a quarter of its width in on both sides. Where
// the outline of the bar fills them it reads as a section sign.
TEST(ShippedFonts, DollarKeepsTheBaysOfItsS) {
    for (const char* font : fonts) {
        ShippedFontDrawer drawer(font);
        const double bay = shallower_bay(drawer.ink("$", 24));
        EXPECT_GE(4 * bay, 1) << font_names.at(font) << ": $ without the bays of an S (" << bay
                              << " of its width)";
    }
}

// A flat tick at the ink's left (`inward` 1) or right (-1) edge, stuck onto the side of a line
// that runs on above and below it and not through it: a join carried out from the back of a
// curve instead of from a stroke's end, that reads as a stray stroke before the letter.
bool flat_tick_at_edge(const Ink& ink, int inward) {
    const Box b = box_of(ink);
    const int edge = inward > 0 ? b.left : b.right;
    std::set<int> rows;
    int lit = 0;
    for (const auto& [x, y] : ink) {
        if (std::abs(x - edge) <= 2) rows.insert(y), ++lit;
    }
    if (rows.size() != 1 || lit < 3) return false;
    const int row = *rows.begin();
    int end = edge;
    while (ink.count({end + inward, row}) > 0) end += inward;
    bool above = false, below = false, through = false;
    for (int step = 0; step <= 1; ++step) {
        for (int dy = 1; dy <= 2; ++dy) {
            above = above || ink.count({end + inward * step, row - dy}) > 0;
            below = below || ink.count({end + inward * step, row + dy}) > 0;
        }
    }
    for (int step = 2; step <= 4; ++step)
        through = through || ink.count({end + inward * step, row}) > 0;
    return above && below && !through;
}

TEST(ShippedFonts, NoStrayStrokesAt24Pixels) {
    for (const char* font : fonts) {
        ShippedFontDrawer drawer(font);
        for (int code = 33; code <= 130; ++code) {
            if (code == 127) continue;
            const Ink ink = drawer.ink(std::string(1, static_cast<char>(code)), 24);
            if (ink.empty()) continue;
            EXPECT_FALSE(flat_tick_at_edge(ink, 1) || flat_tick_at_edge(ink, -1))
                << font_names.at(font) << ": character " << code << " has a stray tick";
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
// (and the dot of i and j), the caret is a mark above the capitals' lower third, with no
// stem, and grave and quote are strokes.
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
        // A grave or a quote drawn round with a blank inside reads as a degree ring.
        for (const char* mark : {"`", "'"}) {
            const Ink ink = drawer.ink(mark, 24);
            const Box b = box_of(ink);
            const bool stroke =
                2 * std::max(b.width(), b.height()) >= 3 * std::min(b.width(), b.height());
            EXPECT_TRUE(enclosed_areas(ink).empty() || stroke)
                << font_names.at(font) << ": " << mark << " is a ring, " << b.width() << " by "
                << b.height();
        }
    }
}

}  // namespace
