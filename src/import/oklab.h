#pragma once
// Colours as light (linear RGB, 0..1) and as seen (OKLab, where distance follows perception).
#include <array>
#include <cstdint>

struct Linear {
    float r = 0, g = 0, b = 0;
};

struct Lab {
    float l = 0, a = 0, b = 0;
};

// The light of an sRGB channel value 0..255 (a table).
float linear_of(std::uint8_t srgb);
Linear linear_of_rgb(std::uint32_t rgb);  // 0xRRGGBB

Lab oklab(const Linear& c);

inline float distance_squared(const Lab& x, const Lab& y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}
