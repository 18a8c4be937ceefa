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

// Each picture pixel set from its video pixel through `put(out_index, video_index)`; a row
// that shows the same video row as the one above it is copied from it by
// `copy_row(from_index, to_index)`, as most rows are.
template <class Put, class CopyRow>
void each_seen_pixel(Put put, CopyRow copy_row) {
    std::array<int, seen_width> column{};
    for (int x = 0; x < seen_width; ++x) column[static_cast<std::size_t>(x)] = source_column(x);
    for (int y = 0; y < seen_height; ++y) {
        const std::size_t out = static_cast<std::size_t>(y) * seen_width;
        if (y > 0 && source_row(y) == source_row(y - 1)) {
            copy_row(out - seen_width, out);
            continue;
        }
        const std::size_t in = static_cast<std::size_t>(source_row(y)) * video_width;
        for (int x = 0; x < seen_width; ++x)
            put(out + static_cast<std::size_t>(x),
                in + static_cast<std::size_t>(column[static_cast<std::size_t>(x)]));
    }
}

}  // namespace

std::vector<std::uint32_t> picture_as_seen(const Adapter& adapter, bool blink_on) {
    const std::vector<std::uint32_t> video = render_video(adapter, blink_on);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(seen_width) * seen_height);
    each_seen_pixel([&](std::size_t out, std::size_t in) { picture[out] = video[in]; },
                    [&](std::size_t from, std::size_t to) {
                        std::copy_n(picture.begin() + static_cast<long>(from), seen_width,
                                    picture.begin() + static_cast<long>(to));
                    });
    return picture;
}

IndexedPicture indexed_picture_as_seen(const Adapter& adapter, bool blink_on) {
    const std::vector<std::uint32_t> video = render_video(adapter, blink_on);
    IndexedPicture picture;
    std::vector<std::uint8_t> video_index(video.size());
    std::uint8_t index = 0;  // of the pixel before: runs of one colour are looked up once
    for (std::size_t i = 0; i < video.size(); ++i) {
        if (i == 0 || video[i] != video[i - 1]) {
            const auto found = std::find(picture.colours.begin(), picture.colours.end(), video[i]);
            index = static_cast<std::uint8_t>(found - picture.colours.begin());
            if (found == picture.colours.end()) picture.colours.push_back(video[i]);
        }
        video_index[i] = index;
    }
    picture.indexes.resize(static_cast<std::size_t>(seen_width) * seen_height);
    each_seen_pixel(
        [&](std::size_t out, std::size_t in) { picture.indexes[out] = video_index[in]; },
        [&](std::size_t from, std::size_t to) {
            std::copy_n(picture.indexes.begin() + static_cast<long>(from), seen_width,
                        picture.indexes.begin() + static_cast<long>(to));
        });
    return picture;
}
