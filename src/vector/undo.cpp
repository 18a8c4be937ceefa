// Alt-F8: removes the last record and replays the rest; in screen create, puts back the
// picture kept in the save buffer.
#include "drawing/drawing.h"
#include "files/files.h"
#include "vector/vector.h"

namespace {

constexpr std::size_t header_length = 4;

// Characters of the record that a letter starts; 0 for a letter that names no record.
int record_length_of(const std::string& letter) {
    if (letter.empty()) return 0;
    switch (letter[0]) {
        case '[':
        case ']':
        case '\'':
        case '`':
        case 'X':
            return 1;
        case 'A':
            return 2;
        case 'L':
        case 'l':
        case '.':
        case 'T':
            return 15;
        case 'P':
            return 17;
        case 'C':
        case 'G':
        case 'B':
        case 'D':
            return 29;
        default:
            return 0;
    }
}

void refuse(Program& p) {
    set_window(p, 107, 92, 198, 110, 1);
    open_prompt_window(p);
    p.pc.locate(13, 15);
    p.pc.print_text("can't undo");
    p.pc.wait_key();
    p.session.window_restore = 1;
    close_prompt_window(p);
}

// The element the last record sits in, when it ends with a record of this letter and length.
std::string* last_record_element(Session& s, int length) {
    if (!(s.command_index >= 0 && s.command_index <= 99)) return nullptr;
    const std::size_t index = static_cast<std::size_t>(s.command_index);
    std::string& element = s.command_list[index];
    const std::size_t first_record = index == 0 ? header_length : 0;
    const std::size_t size = element.size();
    if (size < first_record + static_cast<std::size_t>(length)) return nullptr;
    if (element[size - static_cast<std::size_t>(length)] != s.record_letter[0]) return nullptr;
    return &element;
}

}  // namespace

void undo_last(Program& p) {
    Session& s = p.session;
    if (s.record_letter.empty() && s.link_count == 0) {
        refuse(p);
        return;
    }
    if (s.create_mode == 2) {
        p.pc.screen_buffer_move(0);
        show_cursor(p);
        return;
    }
    // Only a record the list really ends with is removed: a letter that names no record, or
    // one left from a drawing since cleared or made in screen create, removes nothing.
    const int length = record_length_of(s.record_letter);
    std::string* element = length > 0 ? last_record_element(s, length) : nullptr;
    if (element == nullptr) {
        refuse(p);
        return;
    }
    s.record_length = static_cast<float>(length);
    element->resize(element->size() - static_cast<std::size_t>(length));
    if (s.record_letter[0] == 'X' && s.text_count > 0) {
        // The text record is forgotten with its "X".
        if (s.text_count <= 100) s.text_list[static_cast<std::size_t>(s.text_count)].clear();
        s.text_count -= 1;
    }
    s.record_letter.clear();
    s.key_scan = 98;
    play_the_list(p);
    if (s.display_mode == 1) apply_palette(p);
}
