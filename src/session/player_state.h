#pragma once
// The player's place in the list. Owner: player/ (record_length: commands/, the undo).
#include <string>

struct PlayerState {
    int play_pos = 1;         // position of the next record letter in the current element
    std::string last_letter;  // the last character met at a record position
    // An export's replay: the picture is the drawing alone, without the colour bar and the
    // coordinate read-out that the program shows beside it (set by screen/'s
    // show_drawing_only).
    bool drawing_only = false;
    bool in_records = false;  // between the list's start and its finish: a record is drawing
    int record_length = 0;    // characters the last undo removed
};
