#pragma once
// HP-GL plots read into line art on a screen `screen_width` pixels wide: pen strokes and
// circles; labels are counted, not drawn.
#include <string>

#include "import/line_art.h"

// Throws ImportError (import/picture_file.h) with the reason.
LineArt read_hpgl(const std::string& bytes, int screen_width);
