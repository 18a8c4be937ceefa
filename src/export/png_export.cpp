// PNG: the picture as seen (4:3, sharp blocks, the palette's colours), or raw.
#include "export/exporters.h"
#include "platform/picture_as_seen.h"
#include "platform/render.h"

std::optional<std::string> png_picture(const DrawingTrace& trace, bool raw) {
    if (!raw) {
        // As indexes: a quarter of the memory of the picture's colours.
        const IndexedPicture seen = indexed_picture_as_seen(trace.adapter, true);
        return png_indexed_file_bytes(seen_width, seen_height, seen.indexes, seen.colours);
    }
    // Index = pixel value, so a tool that reads the indexes reads the picture's values.
    const int width = trace.width();
    const std::array<std::uint32_t, 4> colours = trace.colours();
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width * 200));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x)
            values[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint8_t>(trace.pixel(x, y));
    const std::size_t count = trace.mode == 2 ? 2 : 4;
    return png_indexed_file_bytes(width, 200, values,
                                  {colours.begin(), colours.begin() + static_cast<long>(count)});
}
