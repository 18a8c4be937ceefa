// Changes to the command and text lists made from outside the recorder and the link.
#include <utility>

#include "vector/vector.h"

// Plain setters through which code outside the recorder and the link changes the command and text
// lists; they check no ranges, so slots and elements must already be valid.
void set_vector_file_name(Session& s, std::string name) {
    s.lists.vector_file_name = std::move(name);
}
void set_link_count(Session& s, int count) {
    s.lists.link_count = count;
}
void set_text_count(Session& s, int count) {
    s.lists.text_count = count;
}

void set_text_record(Session& s, std::size_t slot, std::string record) {
    s.lists.text_list[slot] = std::move(record);
}

void set_command_element(Session& s, std::size_t element, std::string records) {
    s.lists.command_list[element] = std::move(records);
}

// Stored as given; the recorder pulls an index outside 0 to 98 back into range when it next
// appends.
void set_command_index(Session& s, int index) {
    s.lists.command_index = index;
}
void set_record_letter(Session& s, std::string letter) {
    s.lists.record_letter = std::move(letter);
}
void set_record_refused(Session& s, bool refused) {
    s.lists.record_refused = refused;
}

void clear_lists(Session& s) {
    CommandLists& l = s.lists;
    for (std::string& element : l.command_list) element.clear();
    for (std::string& text : l.text_list) text.clear();
    l.command_index = 0;
    l.text_count = 0;
    // Must follow the loop above, which empties element 0 too; the header comes from a
    // default-made CommandLists.
    l.command_list[0] = CommandLists{}.command_list[0];
    l.record_letter.clear();
    l.record_refused = false;
    l.link_count = 0;
}

void note_lists_unsaved_from(Session& s, std::string file) {
    s.lists.file_on_disk = std::move(file);
    // A save always has at least the deformation line and "TEXT", so an empty list here equals no
    // saved content.
    s.lists.lines_on_disk.clear();
}
