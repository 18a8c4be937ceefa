// Nearest colours are judged in OKLab. Ordered dithers mix the pair of colours whose blend
// comes nearest and pick between them by the threshold; error diffusion spreads the error in
// linear light, where the mixture is seen.
#include "import/dither.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The same colours twice, index for index: light is for mixing and for measuring error, seen for
// judging likeness. The index is also the pixel value written out.
struct Palette {
    std::vector<Linear> light;
    std::vector<Lab> seen;
};

// On a tie the lower index wins, and an empty palette gives 0.
int nearest(const Palette& p, const Lab& c) {
    int best = 0;
    float best_d = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < p.seen.size(); ++i) {
        const float d = distance_squared(c, p.seen[i]);
        if (d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The Bayer matrix of size n (4 or 8), thresholds in (0, 1).
std::vector<float> bayer(int n) {
    // Each pass doubles the side by placing four copies of 4 * m with 0, 2, 3 and 1 added. From
    // {0} comes 0 2 / 3 1, and the first row of the 4x4 matrix is then 0 8 2 10.
    std::vector<int> m = {0};
    for (int size = 1; size < n; size *= 2) {
        std::vector<int> next(static_cast<std::size_t>(4 * size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int v = 4 * m[static_cast<std::size_t>(y * size + x)];
                const int s2 = 2 * size;
                next[static_cast<std::size_t>(y * s2 + x)] = v;
                next[static_cast<std::size_t>(y * s2 + x + size)] = v + 2;
                next[static_cast<std::size_t>((y + size) * s2 + x)] = v + 3;
                next[static_cast<std::size_t>((y + size) * s2 + x + size)] = v + 1;
            }
        m = next;
    }
    std::vector<float> t;
    t.reserve(m.size());
    // The half step keeps thresholds off both ends: for n = 4 they run from 0.03125 to 0.96875. A
    // share of 0 therefore never picks b, and a share of 1 picks it at every pixel.
    for (int v : m) t.push_back((static_cast<float>(v) + 0.5f) / static_cast<float>(n * n));
    return t;
}

Linear mix(const Linear& a, const Linear& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The pair (a, b) and share t of b whose blend looks nearest to c; a == b for a plain colour.
struct Blend {
    int a = 0, b = 0;
    float t = 0;
};

// For each pair, c is projected onto the line between the two colours in linear light, which gives
// the share t. The resulting blends are then compared in OKLab. With black and white and a linear
// grey of 0.25, t is 0.75 / 3 = 0.25. The work grows with the square of the palette and is done
// for each pixel.
Blend best_blend(const Palette& p, const Linear& c) {
    const Lab seen = oklab(c);
    Blend best;
    float best_d = std::numeric_limits<float>::max();
    const int n = static_cast<int>(p.light.size());
    // j starts at i, so each plain colour competes as well.
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            const Linear& a = p.light[static_cast<std::size_t>(i)];
            const Linear& b = p.light[static_cast<std::size_t>(j)];
            const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b;
            const float length = dr * dr + dg * dg + db * db;
            float t = 0;
            // A colour paired with itself or with a duplicate has length 0; t then stays 0 and the
            // division is avoided.
            if (length > 0)
                t = std::clamp(((c.r - a.r) * dr + (c.g - a.g) * dg + (c.b - a.b) * db) / length,
                               0.0f, 1.0f);
            // Blends are told apart as seen; a pair that cannot come near is not taken.
            const float d = distance_squared(seen, oklab(mix(a, b, t)));
            if (d < best_d) {
                best_d = d;
                best = {i, j, t};
            }
        }
    return best;
}

void ordered(const ScreenPicture& pic, const Palette& p, int n, std::vector<std::uint8_t>& out) {
    const std::vector<float> threshold = bayer(n);
    for (int y = pic.top; y < pic.bottom; ++y)
        for (int x = pic.left; x < pic.right; ++x) {
            const Blend blend = best_blend(p, pic.at(x, y));
            // The matrix is tied to screen coordinates, not to the picture's corner. A share of
            // 0.25 exceeds 4 of the 16 thresholds of the 4x4 matrix, so b fills a quarter of the
            // cells.
            const float t = threshold[static_cast<std::size_t>((y % n) * n + x % n)];
            out[static_cast<std::size_t>(y * pic.width + x)] =
                static_cast<std::uint8_t>(blend.t > t ? blend.b : blend.a);
        }
}

// Where a part of a pixel's error goes: dx counts along the direction of travel, dy counts rows
// downwards, and share is the fraction of the error.
struct Spread {
    int dx, dy;
    float share;
};

// Error diffusion; Floyd-Steinberg runs serpentine, which keeps its worms off the picture.
void diffuse(const ScreenPicture& pic, const Palette& p, const std::vector<Spread>& spread,
             bool serpentine, std::vector<std::uint8_t>& out) {
    // Inside this function x and y count from the picture's corner; pic.left and pic.top are added
    // only to read and write pixels.
    const int w = pic.right - pic.left, h = pic.bottom - pic.top;
    // The current row and the two below it, which is as far as Atkinson's spread reaches. A spread
    // with a larger dy would wrap onto a row still in use.
    constexpr int rows_kept = 3;
    const int padded = w + 4;
    std::vector<Linear> error(static_cast<std::size_t>(rows_kept * padded));
    const auto err = [&](int x, int y) -> Linear& {
        return error[static_cast<std::size_t>((y % rows_kept) * padded + x + 2)];
    };
    for (int y = 0; y < h; ++y) {
        // Row y + 2 takes the slot that row y - 1 has finished with. It must be cleared before
        // this row spreads anything, or the old error would be counted again two rows down.
        for (int x = -2; x < w + 2; ++x) err(x, y + rows_kept - 1) = Linear{};
        const bool back = serpentine && (y & 1);
        for (int i = 0; i < w; ++i) {
            const int x = back ? w - 1 - i : i;
            const Linear source = pic.at(pic.left + x, pic.top + y);
            const Linear& e = err(x, y);
            // Error is bounded, so a colour the palette cannot reach does not pile up.
            const Linear want{std::clamp(source.r + e.r, -0.25f, 1.25f),
                              std::clamp(source.g + e.g, -0.25f, 1.25f),
                              std::clamp(source.b + e.b, -0.25f, 1.25f)};
            // Only the colour search sees negatives cut to 0. The error below is measured from
            // want, so the part cut off is still passed on.
            const Linear probe{std::max(want.r, 0.0f), std::max(want.g, 0.0f),
                               std::max(want.b, 0.0f)};
            const int v = nearest(p, oklab(probe));
            out[static_cast<std::size_t>((pic.top + y) * pic.width + pic.left + x)] =
                static_cast<std::uint8_t>(v);
            const Linear& got = p.light[static_cast<std::size_t>(v)];
            const Linear left{want.r - got.r, want.g - got.g, want.b - got.b};
            for (const Spread& s : spread) {
                // On a row that runs right to left the spread is mirrored, so error still lands on
                // pixels not yet visited.
                const int nx = x + (back ? -s.dx : s.dx), ny = y + s.dy;
                // Error that would leave the picture at the sides or the bottom is dropped.
                if (nx < 0 || nx >= w || ny >= h) continue;
                Linear& to = err(nx, ny);
                to.r += left.r * s.share;
                to.g += left.g * s.share;
                to.b += left.b * s.share;
            }
        }
    }
}

}  // namespace

const char* dither_name(Dither d) {
    switch (d) {
        case Dither::none:
            return "none";
        case Dither::bayer4:
            return "bayer4";
        case Dither::bayer8:
            return "bayer8";
        case Dither::floyd:
            return "floyd";
        case Dither::atkinson:
            return "atkinson";
    }
    return "";
}

// Goes through dither_name, so the spellings are kept in one place. The match is exact and case
// counts.
std::optional<Dither> dither_named(const std::string& name) {
    for (Dither d : all_dithers)
        if (name == dither_name(d)) return d;
    return std::nullopt;
}

std::vector<std::uint8_t> dithered(const ScreenPicture& picture, const std::vector<Linear>& colours,
                                   Dither d) {
    Palette p{colours, {}};
    // Filled in the order of colours, which keeps both arrays of the palette in step.
    for (const Linear& c : colours) p.seen.push_back(oklab(c));
    std::vector<std::uint8_t> out(picture.pixels.size(), 0);
    switch (d) {
        case Dither::none:
            for (int y = picture.top; y < picture.bottom; ++y)
                for (int x = picture.left; x < picture.right; ++x)
                    out[static_cast<std::size_t>(y * picture.width + x)] =
                        static_cast<std::uint8_t>(nearest(p, oklab(picture.at(x, y))));
            break;
        case Dither::bayer4:
            ordered(picture, p, 4, out);
            break;
        case Dither::bayer8:
            ordered(picture, p, 8, out);
            break;
        case Dither::floyd:
            diffuse(picture, p,
                    {{1, 0, 7 / 16.f}, {-1, 1, 3 / 16.f}, {0, 1, 5 / 16.f}, {1, 1, 1 / 16.f}}, true,
                    out);
            break;
        // The six shares add up to 6/8, so a quarter of each error is let go, while the
        // Floyd-Steinberg shares add up to 16/16.
        case Dither::atkinson:
            diffuse(picture, p,
                    {{1, 0, 1 / 8.f},
                     {2, 0, 1 / 8.f},
                     {-1, 1, 1 / 8.f},
                     {0, 1, 1 / 8.f},
                     {1, 1, 1 / 8.f},
                     {0, 2, 1 / 8.f}},
                    false, out);
            break;
    }
    return out;
}
