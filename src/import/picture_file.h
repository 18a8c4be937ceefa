#pragma once
// Pictures read from PNG, JPEG and GIF files into 8-bit RGB, within set limits.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The input could not be brought in: the message says why (the caller names the file).
struct ImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, row by row
};

// Nothing larger is decoded, so that memory stays bounded and any picture comes in within
// about a second: PNG and GIF decode every pixel; JPEG decodes at a fraction of its size
// (its DCT scales by eighths), so it may be larger.
constexpr long long largest_picture_pixels = 25LL * 1000 * 1000;
constexpr long long largest_jpeg_pixels = 64LL * 1000 * 1000;
constexpr int largest_picture_side = 30000;

// The decoder may hand back a smaller picture (JPEG's scaled decoding) as long as it stays at
// least `least_width` x `least_height`, which is all the fit needs.
Picture read_picture(const std::filesystem::path& path, int least_width, int least_height);

// The same from bytes in memory, by the format their extension names (".png", ".jpg", ...).
Picture decode_picture(const std::string& bytes, const std::string& extension, int least_width,
                       int least_height);

// The whole file, refused past the size given.
std::string read_input_file(const std::filesystem::path& path, int largest_megabytes);

// True for the extensions read_picture takes, in any case.
bool is_picture_name(const std::filesystem::path& path);
