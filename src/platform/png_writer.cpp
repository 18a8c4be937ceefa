// The picture as a PNG file: indexed with a 16-entry palette, 4 bits a pixel, when the image
// has no more colours than the adapter can show (always, for a rendered image), else 8-bit
// RGB. The indexed form holds the same colours in a sixth of the data, so it is written
// several times faster.
#include <png.h>

#include <algorithm>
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

// The caller reports failures in its own words: libpng prints nothing and gives up.
[[noreturn]] void give_up(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void keep_quiet(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), size);
}

// Encodes the image row by row: `fill_row(y, row)` fills the packed bytes of row y (4-bit
// indexes with a palette, else RGB).
template <class FillRow>
std::optional<std::string> encode(int width, int height, const Palette* palette, FillRow fill_row) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, give_up, keep_quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    volatile bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, append_bytes, nullptr);
        if (palette) {
            png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            std::array<png_color, palette_limit> entries{};
            for (std::size_t i = 0; i < palette->size; ++i) {
                const std::uint32_t c = palette->colours[i];
                entries[i] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                              static_cast<png_byte>(c)};
            }
            png_set_PLTE(png, info, entries.data(), static_cast<int>(palette->size));
        } else {
            png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        }
        // zlib's fastest level: a quarter larger than its default, in half the time.
        png_set_compression_level(png, 1);
        // The indexes written are those of the palette given, so libpng need not check them.
        png_set_check_for_invalid_index(png, 0);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            fill_row(y, row.data());
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    if (!ok) return std::nullopt;
    return out;
}

void pack_index(png_byte* row, int x, std::uint8_t index) {
    // Two pixels a byte, the left one in the high half.
    if (x % 2 == 0)
        row[x / 2] = static_cast<png_byte>(index << 4);
    else
        row[x / 2] = static_cast<png_byte>(row[x / 2] | index);
}

bool sized(int width, int height, std::size_t count) {
    return width > 0 && height > 0 &&
           count == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

std::optional<std::string> png_file_bytes(int width, int height,
                                          const std::vector<std::uint32_t>& pixels) {
    if (!sized(width, height, pixels.size())) return std::nullopt;
    const std::optional<Palette> palette = palette_of(pixels);
    std::uint32_t last_colour = palette ? palette->colours[0] : 0;
    std::uint8_t last_index = 0;  // of last_colour: runs of one colour are looked up once
    return encode(width, height, palette ? &*palette : nullptr, [&](int y, png_byte* row) {
        const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = line[x];
            if (palette) {
                if (c != last_colour) {
                    last_colour = c;
                    last_index = index_of(*palette, c);
                }
                pack_index(row, x, last_index);
            } else {
                row[3 * x] = static_cast<png_byte>(c >> 16);
                row[3 * x + 1] = static_cast<png_byte>(c >> 8);
                row[3 * x + 2] = static_cast<png_byte>(c);
            }
        }
    });
}

std::optional<std::string> png_indexed_file_bytes(int width, int height,
                                                  const std::vector<std::uint8_t>& indexes,
                                                  const std::vector<std::uint32_t>& colours) {
    if (!sized(width, height, indexes.size()) || colours.empty() || colours.size() > palette_limit)
        return std::nullopt;
    Palette palette;
    for (const std::uint32_t c : colours) palette.colours[palette.size++] = c;
    if (*std::max_element(indexes.begin(), indexes.end()) >= palette.size) return std::nullopt;
    return encode(width, height, &palette, [&](int y, png_byte* row) {
        const std::uint8_t* line = indexes.data() + static_cast<std::size_t>(y) * width;
        // A row like the one before is packed already: the row given to libpng is its own.
        if (y > 0 && std::equal(line, line + width, line - width)) return;
        for (int x = 0; x < width; ++x) pack_index(row, x, line[x]);
    });
}

bool write_png(const char* path, const std::vector<std::uint32_t>& pixels) {
    return write_png(path, video_width, video_height, pixels);
}

bool write_png(const char* path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    const std::optional<std::string> bytes = png_file_bytes(width, height, pixels);
    if (!bytes) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::remove(path);
    return ok;
}
