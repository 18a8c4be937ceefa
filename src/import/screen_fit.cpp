// Resampling and the perceptual comparison. Both work in linear light: pixels mix as light
// on the screen, and the eye's blur averages light, not sRGB numbers.
#include "import/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// The screen as seen is 4 x 3; a grid pixel is (4 / width) x (3 / 200) of it.
constexpr double seen_width = 4, seen_height = 3;

// The filter's weight at distance x: 1 at 0, 0 at 1 and from 2 outwards. Between 1 and 2 it is
// negative, -0.0625 at 1.5, which sharpens edges but lets results pass below 0 or above 1.
double catmull_rom(double x) {
    x = std::fabs(x);
    if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

// The weight at index k belongs to source sample first + k. The range may start below 0 or run
// past the last sample, so readers bring each index back with edge().
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// For each of `out` samples over `in` source samples: the source range and weights.
std::vector<Taps> filter_taps(int in, int out) {
    const double scale = static_cast<double>(in) / out;
    // When reducing, the filter stretches with the step so that no source sample is skipped: 1280
    // to 320 gives a scale of 4 and a support of 8 samples each side. When enlarging it keeps its
    // natural support of 2.
    const double widen = std::max(1.0, scale);
    const double support = 2 * widen;
    std::vector<Taps> taps(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        // Sample positions are pixel centres. For 640 to 320, output 0 lies at 0.5 * 2 - 0.5 =
        // 0.5, midway between source pixels 0 and 1, and with a support of 4 takes samples -3 to
        // 4.
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::ceil(centre - support));
        const int last = static_cast<int>(std::floor(centre + support));
        Taps& t = taps[static_cast<std::size_t>(i)];
        std::vector<double> w;
        double sum = 0;
        // Samples past the edges repeat the edge.
        t.first = first;
        for (int k = first; k <= last; ++k) {
            const double v = catmull_rom((k - centre) / widen);
            w.push_back(v);
            sum += v;
        }
        // Divided by their sum, the weights add up to 1, so an even area keeps its brightness
        // wherever the samples fall.
        for (double v : w) t.weights.push_back(static_cast<float>(v / sum));
    }
    return taps;
}

int edge(int k, int n) {
    return std::clamp(k, 0, n - 1);
}

void add(Linear& to, const Linear& c, float w) {
    to.r += c.r * w;
    to.g += c.g * w;
    to.b += c.b * w;
}

Linear clamped(Linear c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

}  // namespace

// Works out the geometry and blackens the whole screen; fit_to_screen then writes inside the
// rectangle, which leaves the bars black.
ScreenPicture fitted_frame(int picture_width, int picture_height, int width) {
    ScreenPicture frame;
    frame.width = frame.right = width;
    frame.height = frame.bottom = 200;
    const double aspect = static_cast<double>(picture_width) / picture_height;
    if (aspect >= seen_width / seen_height) {
        // A wider picture fills the width. At 16:9 the rows are 200 * (4 / 1.778) / 3 = 150, so
        // top is 25 and bottom 175. The clamp leaves at least one row for an extremely wide
        // picture.
        const int rows = std::clamp(
            static_cast<int>(std::lround(200 * (seen_width / aspect) / seen_height)), 1, 200);
        frame.top = (200 - rows) / 2;
        frame.bottom = frame.top + rows;
    } else {
        // A taller picture fills the height. A square one on 320 pixels takes 320 * 3 / 4 = 240
        // columns, from 40 to 280; an odd spare column goes to the right.
        const int columns = std::clamp(
            static_cast<int>(std::lround(width * (aspect * seen_height) / seen_width)), 1, width);
        frame.left = (width - columns) / 2;
        frame.right = frame.left + columns;
    }
    frame.pixels.assign(static_cast<std::size_t>(width * 200), Linear{});
    return frame;
}

ScreenPicture fit_to_screen(const Picture& picture, int width) {
    ScreenPicture frame = fitted_frame(picture.width, picture.height, width);
    const int columns = frame.right - frame.left, rows = frame.bottom - frame.top;
    const std::vector<Taps> across = filter_taps(picture.width, columns);
    const std::vector<Taps> down = filter_taps(picture.height, rows);
    // Across first, one source row at a time, so the source is never held in floats whole.
    std::vector<Linear> narrow(static_cast<std::size_t>(picture.height) * columns);
    std::vector<Linear> row(static_cast<std::size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* src =
            picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3;
        for (int x = 0; x < picture.width; ++x)
            row[static_cast<std::size_t>(x)] = {linear_of(src[3 * x]), linear_of(src[3 * x + 1]),
                                                linear_of(src[3 * x + 2])};
        Linear* out = narrow.data() + static_cast<std::size_t>(y) * columns;
        for (int i = 0; i < columns; ++i) {
            const Taps& t = across[static_cast<std::size_t>(i)];
            Linear sum;
            for (std::size_t k = 0; k < t.weights.size(); ++k)
                add(sum,
                    row[static_cast<std::size_t>(
                        edge(t.first + static_cast<int>(k), picture.width))],
                    t.weights[k]);
            // Left unclamped: overshoot from this pass is carried into the next one and cut off
            // once, after both.
            out[i] = sum;
        }
    }
    for (int j = 0; j < rows; ++j) {
        // The second pass mixes whole rows of the narrowed picture, so its taps count source rows
        // where those of the first counted columns.
        const Taps& t = down[static_cast<std::size_t>(j)];
        for (int i = 0; i < columns; ++i) {
            Linear sum;
            for (std::size_t k = 0; k < t.weights.size(); ++k)
                add(sum,
                    narrow[static_cast<std::size_t>(
                               edge(t.first + static_cast<int>(k), picture.height)) *
                               columns +
                           i],
                    t.weights[k]);
            frame.pixels[static_cast<std::size_t>((frame.top + j) * width + frame.left + i)] =
                clamped(sum);
        }
    }
    return frame;
}

// Needs one value for each pixel of the frame, each an index into colours. Copying the frame keeps
// the size and the picture's rectangle the same.
ScreenPicture shown_picture(const ScreenPicture& frame, const std::vector<std::uint8_t>& values,
                            const std::vector<Linear>& colours) {
    ScreenPicture shown = frame;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) shown.pixels[i] = colours[values[i]];
    return shown;
}

// Blurs along rows, then along columns, which equals the full two-way Gaussian with 7 + 7 samples
// a pixel instead of 49.
std::vector<Lab> blurred_lab(const ScreenPicture& picture) {
    constexpr int radius = 3;
    std::array<float, 2 * radius + 1> kernel{};
    float sum = 0;
    for (int k = -radius; k <= radius; ++k) {
        const auto offset = static_cast<float>(k);
        sum += kernel[static_cast<std::size_t>(k + radius)] = std::exp(-0.5f * offset * offset);
    }
    // The tails past three pixels are cut off, so the weights are scaled to add up to 1; the
    // middle one comes to about 0.40.
    for (float& w : kernel) w /= sum;
    const int w = picture.width, h = picture.height;
    std::vector<Linear> across(picture.pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Linear s;
            // Past the border the edge pixel repeats, so the blur does not darken the screen's
            // rim.
            for (int k = -radius; k <= radius; ++k)
                add(s, picture.pixels[static_cast<std::size_t>(y * w + edge(x + k, w))],
                    kernel[static_cast<std::size_t>(k + radius)]);
            across[static_cast<std::size_t>(y * w + x)] = s;
        }
    std::vector<Lab> out(picture.pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Linear s;
            for (int k = -radius; k <= radius; ++k)
                add(s, across[static_cast<std::size_t>(edge(y + k, h) * w + x)],
                    kernel[static_cast<std::size_t>(k + radius)]);
            // Converted after both passes, since the averaging has to happen on light and OKLab is
            // not linear in it.
            out[static_cast<std::size_t>(y * w + x)] = oklab(s);
        }
    return out;
}

// Averages the distance itself, with the root taken for each pixel, not the squares. Both lists
// must cover every pixel of the frame, in its order.
double mean_distance(const ScreenPicture& frame, const std::vector<Lab>& a,
                     const std::vector<Lab>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        sum += std::sqrt(distance_squared(a[i], b[i]));
    return sum / static_cast<double>(frame.pixels.size());
}
