#pragma once
// The player's place in the list. Owner: player/.
#include <string>

struct PlayerState {
    int apply_header = 0;     // 1 while a file load replays its list: the header sets colours
    int play_pos = 1;         // position of the next record letter in the current element
    std::string last_letter;  // the last character met at a record position
    // 1 while the continuation of a linked drawing is replayed: the screen and the drawing
    // state of the part before it carry on instead of starting afresh.
    int replay_continues = 0;
    // An export's replay: the picture is the drawing alone, without the colour bar and the
    // coordinate read-out that the program shows beside it.
    bool drawing_only = false;
    float record_length = 0;  // characters the last undo removed
};
