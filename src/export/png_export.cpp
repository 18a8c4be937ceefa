// PNG: the picture as seen (4:3, sharp blocks, the palette's colours), or raw.
#include "export/exporters.h"
#include "platform/picture_as_seen.h"
#include "platform/render.h"

// Raw output skips the 4:3 view and turns the trace's pixel values into colours at one image pixel
// per screen pixel; both ways return write_png's result.
bool write_png_picture(const DrawingTrace& trace, bool raw, const std::string& path) {
    if (!raw) return write_png(path.c_str(), seen_width, seen_height, picture_as_seen(trace.adapter, true));
    const int width = trace.width();
    const std::array<std::uint32_t, 4> colours = trace.colours();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * 200));
    // Pixel values index the four colours, so they must stay within 0 to 3; at width 320, x 5 on
    // row 2 lands at 645.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * width + x)] = colours[static_cast<std::size_t>(trace.pixel(x, y))];
    return write_png(path.c_str(), width, 200, pixels);
}
