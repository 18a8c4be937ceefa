#pragma once
// SVG documents read through libxml2 into line art on a screen `screen_width` pixels wide.
#include <string>

#include "import/line_art.h"

// Throws ImportError (import/picture_file.h) with the reason.
LineArt read_svg(const std::string& bytes, int screen_width);
