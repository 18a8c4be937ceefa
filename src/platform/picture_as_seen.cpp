#include "platform/picture_as_seen.h"

#include <array>

#include "platform/render.h"

std::vector<std::uint32_t> picture_as_seen(const Adapter& adapter, bool blink_on) {
    const std::vector<std::uint32_t> frame = render_frame(adapter, blink_on);
    // The frame column each picture column shows, taken from the column's centre.
    std::array<int, seen_width> source_column{};
    for (int x = 0; x < seen_width; ++x)
        source_column[x] = (2 * x + 1) * frame_width / (2 * seen_width);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(seen_width) * seen_height);
    for (int y = 0; y < seen_height; ++y) {
        const std::uint32_t* in =
            frame.data() + static_cast<std::size_t>(y * frame_height / seen_height) * frame_width;
        std::uint32_t* out = picture.data() + static_cast<std::size_t>(y) * seen_width;
        for (int x = 0; x < seen_width; ++x) out[x] = in[source_column[x]];
    }
    return picture;
}
