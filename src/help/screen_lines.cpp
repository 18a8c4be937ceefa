#include "help/screen_lines.h"

std::string screen_lines(std::span<const std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text.append(screen_columns - line.size(), ' ');
    }
    return text;
}
