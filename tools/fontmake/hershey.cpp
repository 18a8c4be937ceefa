// Reading Hershey stroke data.
#include "hershey.h"

#include <fstream>
#include <stdexcept>

// Turns Hershey text into glyphs. The first eight columns of a line are skipped unread, the next
// two letters give the margins, and each later pair is a vertex or a pen lift. The file reader
// passes lines on one by one and rethrows a parse error with path and line number, so one bad line
// fails the whole file.
HersheyGlyph parse_hershey_line(const std::string& line) {
    if (line.size() < 10) throw std::runtime_error("line too short");
    const std::string data = line.substr(8);
    if (data.size() % 2 != 0) throw std::runtime_error("odd number of coordinate letters");
    HersheyGlyph glyph;
    glyph.left = data[0] - 'R';
    glyph.right = data[1] - 'R';
    HersheyStroke stroke;
    for (std::size_t i = 2; i + 1 < data.size(); i += 2) {
        if (data[i] == ' ' && data[i + 1] == 'R') {
            // Pen lifts at the start or in a row add no empty stroke.
            if (!stroke.empty()) glyph.strokes.push_back(stroke);
            stroke.clear();
            continue;
        }
        stroke.push_back(
            {static_cast<double>(data[i] - 'R'), static_cast<double>(data[i + 1] - 'R')});
    }
    if (!stroke.empty()) glyph.strokes.push_back(stroke);
    return glyph;
}

std::vector<HersheyGlyph> read_hershey_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<HersheyGlyph> glyphs;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        try {
            glyphs.push_back(parse_hershey_line(line));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return glyphs;
}
