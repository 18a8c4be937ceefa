// The picture as a PNG file: indexed with a 16-entry palette, 4 bits a pixel, when the image
// has no more colours than the adapter can show (always, for a rendered image), else 8-bit
// RGB. The indexed form holds the same colours in a sixth of the data, so it is written
// several times faster.
#include <png.h>

#include <array>
#include <cstdio>
#include <optional>

#include "platform/render.h"

namespace {

constexpr std::size_t palette_limit = 16;

struct Palette {
    std::array<std::uint32_t, palette_limit> colours{};
    std::size_t size = 0;
};

// The distinct colours in order of appearance; none when there are too many for the palette.
std::optional<Palette> palette_of(const std::vector<std::uint32_t>& pixels) {
    Palette p;
    std::uint32_t last = 0;
    bool have_last = false;
    for (std::uint32_t c : pixels) {
        if (have_last && c == last) continue;
        last = c;
        have_last = true;
        std::size_t i = 0;
        while (i < p.size && p.colours[i] != c) ++i;
        if (i < p.size) continue;
        if (p.size == palette_limit) return std::nullopt;
        p.colours[p.size++] = c;
    }
    return p;
}

std::uint8_t index_of(const Palette& p, std::uint32_t c) {
    std::size_t i = 0;
    while (p.colours[i] != c) ++i;
    return static_cast<std::uint8_t>(i);
}

}  // namespace

bool write_png(const char* path, const std::vector<std::uint32_t>& pixels) {
    return write_png(path, video_width, video_height, pixels);
}

bool write_png(const char* path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    const std::optional<Palette> palette = palette_of(pixels);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    volatile bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        if (palette) {
            png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            std::array<png_color, palette_limit> entries{};
            for (std::size_t i = 0; i < palette->size; ++i) {
                const std::uint32_t c = palette->colours[i];
                entries[i] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                              static_cast<png_byte>(c)};
            }
            png_set_PLTE(png, info, entries.data(), static_cast<int>(palette->size));
        } else {
            png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
        }
        // zlib's fastest level: a quarter larger than its default, in half the time.
        png_set_compression_level(png, 1);
        // The indexes written are those of the palette found, so libpng need not check them.
        png_set_check_for_invalid_index(png, 0);
        png_write_info(png, info);
        std::uint32_t last_colour = palette ? palette->colours[0] : 0;
        std::uint8_t last_index = 0;  // of last_colour: runs of one colour are looked up once
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = line[x];
                if (palette) {
                    if (c != last_colour) {
                        last_colour = c;
                        last_index = index_of(*palette, c);
                    }
                    // Two pixels a byte, the left one in the high half.
                    const std::uint8_t i = last_index;
                    if (x % 2 == 0)
                        row[x / 2] = static_cast<png_byte>(i << 4);
                    else
                        row[x / 2] = static_cast<png_byte>(row[x / 2] | i);
                } else {
                    row[3 * x] = static_cast<png_byte>(c >> 16);
                    row[3 * x + 1] = static_cast<png_byte>(c >> 8);
                    row[3 * x + 2] = static_cast<png_byte>(c);
                }
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::remove(path);
    return ok;
}
