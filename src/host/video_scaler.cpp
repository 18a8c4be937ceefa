/*
 * Each axis is worked out once, as a table of taps, and those two tables then serve two opposite
 * questions. window_area asks which window pixels read a given image rectangle, and draw asks
 * which image pixels a given window pixel reads. A rectangle from changed_area can go through
 * window_area and on to draw, so a small change costs a small redraw. Taps count from the
 * picture's own corner, so window_area adds the layout's offset and draw takes it off again.
 */
#include "host/video_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"

PixelArea changed_area(const std::uint32_t* before, const std::uint32_t* after) {
    int left = video_width, right = -1, top = video_height, bottom = -1;
    for (int y = 0; y < video_height; ++y) {
        const std::uint32_t* a = before + static_cast<std::size_t>(y) * video_width;
        const std::uint32_t* b = after + static_cast<std::size_t>(y) * video_width;
        // Besides saving time, this skip lets the two scans below run without a bounds check: the
        // row is known to hold a differing pixel, so both stop inside it.
        if (std::equal(a, a + video_width, b)) continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = video_width - 1;
        while (a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    // No row differed, so bottom kept its start value and the area is empty.
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Smooth example: 640 columns prescaled by 2 make 1280, shown in 1000. Window column 1 samples at
// 1.5 * 1.28 - 0.5 = 1.42, between prescaled columns 1 and 2 with weight 108. Those are image
// columns 0 and 1, so the tap is {0, 1, 108}.
std::vector<VideoScaler::Tap> VideoScaler::taps(int length, int image_length, int prescale,
                                                Scaling scaling) {
    std::vector<Tap> out(static_cast<std::size_t>(std::max(0, length)));
    const int source = image_length * prescale;  // the prescaled picture's length
    for (int i = 0; i < length; ++i) {
        // Sampled at the pixel's centre, as the GPU samples.
        const double at = (i + 0.5) * source / length - 0.5;
        if (scaling == Scaling::sharp) {
            const int nearest =
                std::min(image_length - 1, (2 * i + 1) * image_length / (2 * length));
            out[static_cast<std::size_t>(i)] = {nearest, nearest, 0};
            continue;
        }
        const int low = std::clamp(static_cast<int>(std::floor(at)), 0, source - 1);
        const int high = std::min(low + 1, source - 1);
        // Left of the first centre, low was clamped up to 0 and the difference would be negative.
        // Rounding may give 256, which blend turns into exactly the second colour.
        const int weight = at <= 0 ? 0 : static_cast<int>(std::lround((at - low) * 256));
        // Two neighbours inside one prescaled block are the same image pixel, so nothing is
        // blended there.
        const int first = low / prescale, second = high / prescale;
        out[static_cast<std::size_t>(i)] = {first, second, first == second ? 0 : weight};
    }
    return out;
}

VideoScaler::VideoScaler(const VideoLayout& layout, Scaling scaling)
    : layout_(layout),
      scaling_(scaling),
      columns_(taps(layout.width, video_width, layout.prescale_x, scaling)),
      rows_(taps(layout.height, video_height, layout.prescale_y, scaling)) {}

namespace {

// The first and last index whose taps reach into [low, high]; empty (first > last) when none.
template <class Taps>
std::pair<int, int> reaching(const Taps& taps, int low, int high) {
    int first = static_cast<int>(taps.size()), last = -1;
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const auto& t = taps[static_cast<std::size_t>(i)];
        // A second index with weight 0 adds nothing to the pixel, so it does not count as reached.
        const bool reaches = (t.first >= low && t.first <= high) ||
                             (t.weight > 0 && t.second >= low && t.second <= high);
        if (!reaches) continue;
        first = std::min(first, i);
        last = i;
    }
    return {first, last};
}

// Each 8-bit channel is mixed alone, with 128 added to round: 100 and 200 at weight 64 give (19200
// + 12800 + 128) >> 8 = 125.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
    if (weight == 0 || a == b) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF),
                  cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return out;
}

}  // namespace

PixelArea VideoScaler::window_area(const PixelArea& image_area) const {
    if (image_area.empty()) return {};
    const auto [x0, x1] = reaching(columns_, image_area.x, image_area.x + image_area.width - 1);
    const auto [y0, y1] = reaching(rows_, image_area.y, image_area.y + image_area.height - 1);
    // In a picture smaller than the image, sharp taps skip some columns and rows, so a change may
    // show nowhere.
    if (x0 > x1 || y0 > y1) return {};
    return {layout_.x + x0, layout_.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

void VideoScaler::draw(const std::uint32_t* image, const PixelArea& area, std::uint32_t* window,
                       int window_width) const {
    // The bounds become relative to the picture; without an overlap the loops do not run.
    const int x0 = std::max(area.x, layout_.x) - layout_.x;
    const int y0 = std::max(area.y, layout_.y) - layout_.y;
    const int x1 = std::min(area.x + area.width, layout_.x + layout_.width) - layout_.x;
    const int y1 = std::min(area.y + area.height, layout_.y + layout_.height) - layout_.y;
    for (int y = y0; y < y1; ++y) {
        const Tap& row = rows_[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = image + static_cast<std::size_t>(row.first) * video_width;
        const std::uint32_t* lower = image + static_cast<std::size_t>(row.second) * video_width;
        std::uint32_t* out =
            window + static_cast<std::size_t>(layout_.y + y) * window_width + layout_.x;
        for (int x = x0; x < x1; ++x) {
            const Tap& column = columns_[static_cast<std::size_t>(x)];
            const std::uint32_t top =
                blend(upper[column.first], upper[column.second], column.weight);
            const std::uint32_t bottom =
                row.weight == 0 ? top
                                : blend(lower[column.first], lower[column.second], column.weight);
            out[x] = blend(top, bottom, row.weight);
        }
    }
}
