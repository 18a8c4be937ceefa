#pragma once
// Texts typed on the screen. Owners: text/ (set_typed_text, set_loose_text) and commands/
// (the picture kept for Alt-F4).
#include <cstdint>
#include <string>
#include <vector>

#include "session/text_list.h"

struct LetteringState {
    TextList typed_text{};
    // Set while the most recent text was entered in screen-create mode: it is kept in slot 0 so
    // that the text records stay paired with the "X" records of the list.
    bool loose_text = false;
    // The picture without the most recent text, as a whole-screen block, and the slot and
    // record of the text it belongs to: Alt-F4 brings it back even when a dialog has used the
    // shared save buffer since (empty until a text is placed).
    std::vector<std::uint8_t> text_picture;
    int text_picture_index = 0;
    std::string text_picture_record;
};
