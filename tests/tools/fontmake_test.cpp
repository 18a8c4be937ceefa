// The font maker (tools/fontmake): the fonts that come with the program are what it makes from
// the Hershey data, and no glyph it makes has a stroke outside its own letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "font_glyphs.h"

namespace {

const std::string hershey_dir = "/usr/share/hershey-fonts";

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Fontmake, TheShippedFontsAreWhatItMakes) {
    for (const FontDesign& design : font_designs()) {
        const std::string made = font_file(design, make_glyphs(design, hershey_dir));
        const std::filesystem::path shipped =
            std::filesystem::path(CGADRAW_DATA_DIR) / (std::string("FONT.") + design.extension);
        EXPECT_TRUE(made == file_text(shipped))
            << shipped << " differs: run fontmake " << hershey_dir << " data";
    }
}

struct CellBox {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    bool holds(const CellPoint& p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

CellBox box_of(const std::vector<CellStroke>& strokes) {
    CellBox b;
    for (const auto& stroke : strokes) {
        for (const auto& p : stroke) {
            b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
        }
    }
    return b;
}

// Every point of a glyph lies in the box of the letter's own strokes; only the ends that join
// a script letter to its neighbours reach out, straight across from the letter's edge to the
// cell's. A line added beside a letter (the tick that once stood left of SCRIPT's c and e)
// fails here.
TEST(Fontmake, NoGlyphHasAStrokeOutsideItsOwnBox) {
    for (const FontDesign& design : font_designs()) {
        const std::vector<FittedGlyph> glyphs = make_glyphs(design, hershey_dir);
        for (std::size_t code = 32; code < 32 + glyphs.size(); ++code) {
            const FittedGlyph& glyph = glyphs[code - 32];
            const std::string where =
                std::string(design.name) + " character " + std::to_string(code);
            if (glyph.joined.size() != glyph.own.size()) {
                ADD_FAILURE() << where << ": strokes added beside the letter";
                continue;
            }
            const CellBox box = box_of(glyph.own);
            for (std::size_t s = 0; s < glyph.own.size(); ++s) {
                const CellStroke &own = glyph.own[s], &joined = glyph.joined[s];
                EXPECT_EQ(joined.size(), own.size()) << where << ": stroke " << s;
                if (joined.size() != own.size()) continue;
                for (std::size_t i = 0; i < own.size(); ++i) {
                    const CellPoint p = joined[i], was = own[i];
                    if (box.holds(p)) continue;
                    const bool end = i == 0 || i + 1 == own.size();
                    // A join starts from the outermost ink, give or take a unit.
                    const bool across =
                        p.y == was.y && ((p.x < box.left && was.x <= box.left + 1) ||
                                         (p.x > box.right && was.x >= box.right - 1));
                    EXPECT_TRUE(end && across)
                        << where << ": stroke " << s << " reaches " << p.x << "," << p.y;
                }
            }
        }
    }
}

}  // namespace
