#pragma once
// Text written as whole 40-column rows of the 320x200 screen.
#include <span>
#include <string>
#include <string_view>

constexpr int screen_columns = 40;

// Whole rows of text: every line fits a row, the last one leaves room.
constexpr bool fits_screen_lines(std::span<const std::string_view> lines) {
    for (std::string_view line : lines)
        if (line.size() > screen_columns) return false;
    return lines.empty() || lines.back().size() < screen_columns;
}

// The lines joined, each but the last padded with blanks to the full row so every row breaks
// cleanly; the last stays short so that the line end after it does not add an empty row.
std::string screen_lines(std::span<const std::string_view> lines);
