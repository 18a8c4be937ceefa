/*
 * Enlarges the rendered video image to the picture size by nearest neighbour: columns go through a
 * table computed once, rows through a division done per output row.
 */
#include "platform/picture_as_seen.h"

#include <array>

#include "platform/render.h"

std::vector<std::uint32_t> picture_as_seen(const Adapter& adapter, bool blink_on) {
    const std::vector<std::uint32_t> video = render_video(adapter, blink_on);
    // The image column each picture column shows, taken from the column's centre.
    std::array<int, seen_width> source_column{};
    // Works out to (2x + 1) / 5, so columns 0 to 4 read image columns 0, 0, 1, 1, 1.
    for (int x = 0; x < seen_width; ++x)
        source_column[x] = (2 * x + 1) * video_width / (2 * seen_width);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(seen_width) * seen_height);
    for (int y = 0; y < seen_height; ++y) {
        const std::uint32_t* in =
            video.data() + static_cast<std::size_t>(y * video_height / seen_height) * video_width;
        std::uint32_t* out = picture.data() + static_cast<std::size_t>(y) * seen_width;
        for (int x = 0; x < seen_width; ++x) out[x] = in[source_column[x]];
    }
    return picture;
}
