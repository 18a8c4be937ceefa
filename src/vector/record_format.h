#pragma once
// The records of the command list: the letter a record starts with fixes its length.
#include <array>

struct RecordFormat {
    char letter;
    int length;  // characters, the letter and its fields included
};

// A colour, a text's "X" and the list's own marks are the letter alone; an action adds its
// digit; a plot, line or PUT adds one point (two 7-character fields), a fill one point and
// two digits, a circle or rectangle two points.
inline constexpr std::array<RecordFormat, 15> record_formats{{
    {'[', 1}, {']', 1}, {'\'', 1}, {'`', 1}, {'X', 1},
    {'A', 2},
    {'.', 15}, {'l', 15}, {'L', 15}, {'T', 15},
    {'P', 17},
    {'C', 29}, {'D', 29}, {'G', 29}, {'B', 29},
}};

// Characters of the record that a letter starts; 0 for a character that starts no record.
// The recorder keeps room by it, the player and undo step through a list by it.
constexpr int record_length(char letter) {
    for (const RecordFormat& format : record_formats)
        if (format.letter == letter) return format.length;
    return 0;
}
