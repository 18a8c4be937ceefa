#include "platform/picture_as_seen.h"

#include <algorithm>
#include <array>

#include "platform/render.h"

namespace {

// The video image's column each picture column shows, taken from the column's centre, and
// the video row each picture row shows.
int source_column(int x) {
    return (2 * x + 1) * video_width / (2 * seen_width);
}
int source_row(int y) {
    return y * video_height / seen_height;
}

// Each picture pixel set from its video pixel through `put(out_index, video_index)`.
template <class Put>
void each_seen_pixel(Put put) {
    std::array<int, seen_width> column{};
    for (int x = 0; x < seen_width; ++x) column[static_cast<std::size_t>(x)] = source_column(x);
    for (int y = 0; y < seen_height; ++y) {
        const std::size_t in = static_cast<std::size_t>(source_row(y)) * video_width;
        const std::size_t out = static_cast<std::size_t>(y) * seen_width;
        for (int x = 0; x < seen_width; ++x)
            put(out + static_cast<std::size_t>(x),
                in + static_cast<std::size_t>(column[static_cast<std::size_t>(x)]));
    }
}

}  // namespace

std::vector<std::uint32_t> picture_as_seen(const Adapter& adapter, bool blink_on) {
    const std::vector<std::uint32_t> video = render_video(adapter, blink_on);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(seen_width) * seen_height);
    each_seen_pixel([&](std::size_t out, std::size_t in) { picture[out] = video[in]; });
    return picture;
}

IndexedPicture indexed_picture_as_seen(const Adapter& adapter, bool blink_on) {
    const std::vector<std::uint32_t> video = render_video(adapter, blink_on);
    IndexedPicture picture;
    std::vector<std::uint8_t> video_index(video.size());
    for (std::size_t i = 0; i < video.size(); ++i) {
        const auto found = std::find(picture.colours.begin(), picture.colours.end(), video[i]);
        const auto index = static_cast<std::size_t>(found - picture.colours.begin());
        if (found == picture.colours.end()) picture.colours.push_back(video[i]);
        video_index[i] = static_cast<std::uint8_t>(index);
    }
    picture.indexes.resize(static_cast<std::size_t>(seen_width) * seen_height);
    each_seen_pixel(
        [&](std::size_t out, std::size_t in) { picture.indexes[out] = video_index[in]; });
    return picture;
}
