/*
 * Decodes a PNG through libpng in two steps, first the header for the size, then the pixels;
 * failure in either returns an empty PngPixels.
 */
#include "support/read_png.h"

#include <png.h>

PngPixels read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Whatever the file stores, libpng converts it to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    PngPixels png;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.pixels.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < png.pixels.size(); ++i)
        png.pixels[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
    return png;
}
