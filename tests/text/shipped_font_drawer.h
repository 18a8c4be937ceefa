#pragma once
// A shipped font drawn as the character sheets draw it, and the lit pixels read back: the font
// tests measure letters as a reader sees them.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "command_fixture.h"
#include "text/text.h"

using Pixel = std::pair<int, int>;  // x, y from the text's origin
using Ink = std::set<Pixel>;

constexpr int ink_origin_x = 40, ink_origin_y = 120;  // room above for 100-pixel letters

// The fonts come from data/, or from the folder CGADRAW_FONTS names: the same measures taken of
// another set of fonts (an older one, to see what a change mended).
inline std::string font_folder() {
    const char* other = std::getenv("CGADRAW_FONTS");
    return other != nullptr && *other != '\0' ? other : CGADRAW_DATA_DIR;
}

// A shipped font drawn on a cleared 320x200 screen, one text at a time, as the character
// sheets draw it: the letter height in pixels, a font unit as wide as it is high.
struct ShippedFontDrawer {
    CommandFixture f;
    explicit ShippedFontDrawer(const std::string& font) {
        f.pc.files.disk().set_home({font_folder()});
        load_font(f.program, font, FontUse::entry);
        f.s().cursor.x = 310;  // the cursor image out of the way
        f.s().cursor.y = 195;
    }
    // `shift` moves the origin by a part of a pixel, as letters after the first stand.
    Ink ink(const std::string& text, int height, float shift = 0) {
        Session& s = f.s();
        f.pc.graphics.clear_screen();
        s.text.origin_x = static_cast<float>(ink_origin_x) + shift;
        s.text.origin_y = ink_origin_y;
        s.text.scale_x = s.text.scale_y =
            static_cast<float>(height) / static_cast<float>(s.text.cell_height);
        s.text.angle = 0;
        draw_text(f.program, text);
        Ink lit;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                if (f.pc.graphics.read_pixel(x, y) != 0)
                    lit.insert({x - ink_origin_x, y - ink_origin_y});
            }
        }
        return lit;
    }
};

// Blank pixels inside the ink's box that no path of blank pixels (joined along their sides)
// joins to its edge, in groups: the eye of an e, the bowls of a, o and 6.
struct EnclosedArea {
    int pixels = 0;
    double middle_y = 0;  // the mean row of its pixels
};
inline std::vector<EnclosedArea> enclosed_areas(const Ink& ink) {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (const auto& [x, y] : ink) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    std::set<Pixel> seen;
    std::vector<EnclosedArea> areas;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (ink.count({x, y}) > 0 || !seen.insert({x, y}).second) continue;
            std::vector<Pixel> todo{{x, y}};
            bool open = false;
            EnclosedArea area;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                ++area.pixels;
                area.middle_y += py;
                open = open || px == left || px == right || py == top || py == bottom;
                for (const auto& [dx, dy] : {Pixel{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Pixel q{px + dx, py + dy};
                    if (q.first < left || q.first > right || q.second < top || q.second > bottom ||
                        ink.count(q) > 0 || !seen.insert(q).second)
                        continue;
                    todo.push_back(q);
                }
            }
            area.middle_y /= area.pixels;
            if (!open) areas.push_back(area);
        }
    }
    return areas;
}
