#pragma once
// Reads a PNG file back through libpng as 0xRRGGBB pixels, row by row.
#include <cstdint>
#include <filesystem>
#include <vector>

struct PngPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // empty when the file is no readable PNG
};

PngPixels read_png(const std::filesystem::path& path);
