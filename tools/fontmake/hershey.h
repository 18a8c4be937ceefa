#pragma once
// Hershey stroke data in the common text form: one glyph a line, the glyph number in columns
// 1-5, the vertex count in 6-8, then pairs of letters for the margins and the vertices, each
// letter's code minus 'R' being the coordinate, " R" lifting the pen.
#include <string>
#include <vector>

struct HersheyPoint {
    double x = 0, y = 0;  // y grows downward
};
using HersheyStroke = std::vector<HersheyPoint>;

struct HersheyGlyph {
    double left = 0, right = 0;  // the glyph's margins: its advance is right - left
    std::vector<HersheyStroke> strokes;
};

// The glyphs of a file in file order (for the usual files, codes 32..126). Throws
// std::runtime_error naming the file and line when the data is malformed.
std::vector<HersheyGlyph> read_hershey_file(const std::string& path);
HersheyGlyph parse_hershey_line(const std::string& line);
