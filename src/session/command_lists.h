#pragma once
// The command list and the text list: the drawing as it is recorded. Owner: vector/ (the
// recorder, the link and the set_... functions of vector.h).
#include <array>
#include <string>
#include <vector>

#include "session/text_list.h"

struct CommandLists {
    std::array<std::string, 101> command_list{"    `"};
    int command_index = 0;      // the element being appended to
    std::string record_letter;  // the last record's letter, as undo looks for it
    TextList text_list{};
    int text_count = 0;  // the text records of the list, in slots 1..text_count
    int link_count = 0;  // the parts of a linked drawing before the one in memory
    std::string vector_file_name;
    // Set when record_command refused a record (the list is full and no link could be made):
    // the fields that follow for the same record are dropped with it.
    bool record_refused = false;
    // The file the lists were last saved to or loaded from, and the lines a save of them
    // wrote then: lists that would still save so are not unsaved.
    std::string file_on_disk;
    std::vector<std::string> lines_on_disk;
};
