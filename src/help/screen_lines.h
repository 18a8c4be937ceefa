#pragma once
// Text written as whole 40-column rows of the 320x200 screen.
#include <array>
#include <span>
#include <string>
#include <string_view>

constexpr int screen_columns = 40;

template <std::size_t N>
constexpr bool fits_screen_lines(const std::array<std::string_view, N>& lines) {
    for (std::string_view line : lines)
        if (line.size() > screen_columns) return false;
    return true;
}

// The lines joined, each padded with blanks to the full row so every row breaks cleanly.
std::string screen_lines(std::span<const std::string_view> lines);
