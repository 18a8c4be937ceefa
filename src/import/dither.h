#pragma once
// The fitted picture in a look's few colours.
#include <optional>
#include <string>
#include <vector>

#include "import/screen_fit.h"

enum class Dither { none, bayer4, bayer8, floyd, atkinson };

inline constexpr Dither all_dithers[] = {Dither::none, Dither::bayer4, Dither::bayer8,
                                         Dither::floyd, Dither::atkinson};

const char* dither_name(Dither d);
std::optional<Dither> dither_named(const std::string& name);

// A pixel value 0..colours.size()-1 for every pixel; the bars get value 0.
std::vector<std::uint8_t> dithered(const ScreenPicture& picture, const std::vector<Linear>& colours,
                                   Dither d);
