// The page's import of a dropped or uploaded picture: the browser decodes it, this makes it a
// screen image with the same search the command line runs.
#include "web/picture_upload.h"

#include "platform/screen_image.h"

std::vector<std::uint8_t> screen_image_of_rgba(const std::uint8_t* rgba, int width, int height,
                                               ImportedScreen& chosen) {
    if (width <= 0 || height <= 0) throw ImportError("the picture has no pixels");
    if (static_cast<long long>(width) * height > largest_picture_pixels)
        throw ImportError("the picture is too large");
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
         i < n; ++i) {
        const unsigned alpha = rgba[4 * i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            picture.rgb[3 * i + c] = static_cast<std::uint8_t>(rgba[4 * i + c] * alpha / 255);
    }
    chosen = import_picture(picture, PictureChoice{});
    return screen_image_file(chosen.memory, 0, display_memory_size,
                             ImageColours{1, chosen.look.palette, chosen.look.background});
}

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstring>

// For page.js: the file into `out` (16,512 bytes); the palette, background and dither (an
// index of all_dithers) as palette * 65536 + background * 256 + dither, or -1 when the picture
// cannot be made one.
extern "C" EMSCRIPTEN_KEEPALIVE int cgadraw_screen_image_of_rgba(const std::uint8_t* rgba,
                                                                 int width, int height,
                                                                 std::uint8_t* out) {
    try {
        ImportedScreen chosen;
        const std::vector<std::uint8_t> file = screen_image_of_rgba(rgba, width, height, chosen);
        std::memcpy(out, file.data(), file.size());
        return chosen.look.palette * 65536 + chosen.look.background * 256 +
               static_cast<int>(chosen.dither);
    } catch (const std::exception&) {
        return -1;
    }
}
#endif
