#pragma once
// The pure renderer: display memory and registers to the 640x400 video image the user sees.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/adapter.h"

constexpr int video_width = 640;
constexpr int video_height = 400;

// 0xRRGGBB of the 16 standard colours.
std::uint32_t standard_colour(int index);

// 640x400 pixels, row by row, each 0xRRGGBB. Every emulated pixel becomes 2x2 in 320x200,
// 1x2 in 640x200; text mode draws 8x8 cells doubled in height. blink_on selects the phase of
// blinking text and of the text cursor (shown in the on phase).
std::vector<std::uint32_t> render_video(const Adapter& adapter, bool blink_on);
// The same into a caller's buffer of video_width x video_height pixels (no allocation).
void render_video_into(const Adapter& adapter, bool blink_on, std::uint32_t* out);

// The bytes of a PNG of width x height pixels (0xRRGGBB); none when they are not that many.
std::optional<std::string> png_file_bytes(int width, int height,
                                          const std::vector<std::uint32_t>& pixels);
// The bytes of a PNG whose palette is `colours` (at most 16) and whose pixels are indexes
// into it, as given.
std::optional<std::string> png_indexed_file_bytes(int width, int height,
                                                  const std::vector<std::uint8_t>& indexes,
                                                  const std::vector<std::uint32_t>& colours);
// Writes width x height pixels as a PNG file; false when the file cannot be written or the
// pixels are not that many.
bool write_png(const char* path, int width, int height, const std::vector<std::uint32_t>& pixels);
// The same for a 640x400 video image.
bool write_png(const char* path, const std::vector<std::uint32_t>& pixels);
