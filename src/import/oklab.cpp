// sRGB's transfer curve and the OKLab transform, as published with the colour space.
#include "import/oklab.h"

#include <cmath>

namespace {

// Built once during static initialisation, so converting a channel costs a lookup instead of a
// power. Static initialisers in other files cannot count on it being filled.
const std::array<float, 256> srgb_to_linear = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double v = i / 255.0;
        table[static_cast<std::size_t>(i)] =
            static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return table;
}();

}  // namespace

float linear_of(std::uint8_t srgb) {
    return srgb_to_linear[srgb];
}

Linear linear_of_rgb(std::uint32_t rgb) {
    // Each cast keeps the low eight bits: 0x123456 >> 8 is 0x1234, which becomes 0x34.
    return {linear_of(static_cast<std::uint8_t>(rgb >> 16)),
            linear_of(static_cast<std::uint8_t>(rgb >> 8)),
            linear_of(static_cast<std::uint8_t>(rgb))};
}

Lab oklab(const Linear& c) {
    // Each row of weights adds up to 1, so white gives l = m = s = 1 and greys end with a and b
    // near 0.
    const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
    const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
    const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}
