/*
 * Joins lines into full screen rows; each must already fit 40 columns, since a longer one would
 * wrap the unsigned padding count.
 */
#include "help/screen_lines.h"

std::string screen_lines(std::span<const std::string_view> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) text.append(screen_columns - lines[i].size(), ' ');
    }
    return text;
}
