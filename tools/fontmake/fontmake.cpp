// fontmake: makes the program's five stroke fonts (FONT.1 .. FONT.5) from Hershey data.
//   fontmake [HERSHEY_DIR [OUT_DIR]]
// Each font file holds 100 items: the glyphs of codes 32..130 in the glyph language, each in
// double quotes on a line of its own, then the cell size as four digits (width, height).
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "font_glyphs.h"

int main(int argc, char** argv) {
    const std::string hershey_dir = argc > 1 ? argv[1] : "/usr/share/hershey-fonts";
    const std::string out_dir = argc > 2 ? argv[2] : "data";
    try {
        for (const FontDesign& design : font_designs()) {
            const std::string data = font_file(design, make_glyphs(design, hershey_dir));
            const std::string path = out_dir + "/FONT." + design.extension;
            std::ofstream out(path, std::ios::binary);
            out << data;
            if (!out) throw std::runtime_error("cannot write " + path);
            std::cout << path << " " << design.name << ": cell " << cell_width_units(design.fit)
                      << "x" << cell_height_units(design.fit) << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "fontmake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
