#pragma once
// A picture the page decoded (RGBA, as a canvas holds it) made into a screen image file, as
// `--import` makes one: fitted, every palette and background tried, the best dither.
#include <cstdint>
#include <vector>

#include "import/picture_import.h"

// The file's bytes (16,512, the colours kept in its filler); `chosen` says what was chosen.
// Transparent parts show the screen's black. Throws ImportError for a picture of no pixels or
// one too large.
std::vector<std::uint8_t> screen_image_of_rgba(const std::uint8_t* rgba, int width, int height,
                                               ImportedScreen& chosen);
