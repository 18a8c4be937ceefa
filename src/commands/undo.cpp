// Alt-F8: removes the last record and replays the rest; in screen create, puts back the
// picture kept in the save buffer.
#include <algorithm>

#include "commands/commands.h"
#include "player/player.h"
#include "records/record_fields.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

constexpr std::size_t header_length = 4;
constexpr std::size_t none = std::string::npos;

void refuse(Program& p) {
    PromptWindow window(p, {107, 92, 198, 110}, WindowStyle::block);
    p.pc.text.locate(13, 15);
    p.pc.text.print_text("can't undo");
    p.pc.text.wait_key();
}

// Where the element's last record starts, stepping from its first record as the player
// does; none when the steps do not end exactly at the element's end.
std::size_t last_record_start(const std::string& element, std::size_t first) {
    std::size_t at = first;
    std::size_t last = none;
    while (at < element.size() && element[at] != ' ') {
        last = at;
        at += static_cast<std::size_t>(std::max(1, record_length(element[at])));
    }
    return at == element.size() ? last : none;
}

// The element being appended to, when it ends with a whole record of record_letter.
const std::string* last_record_element(const Session& s, int length) {
    if (s.lists.command_index < 0 || s.lists.command_index > 98) return nullptr;
    const std::size_t index = static_cast<std::size_t>(s.lists.command_index);
    const std::string& element = s.lists.command_list[index];
    const std::size_t start = last_record_start(element, index == 0 ? header_length : 0);
    if (start == none || element[start] != s.lists.record_letter[0]) return nullptr;
    if (start + static_cast<std::size_t>(length) != element.size()) return nullptr;
    return &element;
}

void replay(Program& p) {
    Session& s = p.session;
    set_record_letter(s, "");
    play_the_list(p, ReplayKind::undo);
    if (s.display.mode == 1) apply_palette(p);
}

}  // namespace

void undo_last(Program& p) {
    Session& s = p.session;
    if (s.lists.record_letter.empty() && s.lists.link_count == 0) {
        refuse(p);
        return;
    }
    if (s.files.create_mode == 2) {
        // The fill's own copy of the picture before it: the shared save buffer may hold a
        // window's, a list's or a page's screen by now, which would come back instead.
        if (s.fill.fill_picture.empty()) {
            refuse(p);
            return;
        }
        p.pc.graphics.put_block(0, 0, s.fill.fill_picture, put_pset);
        show_cursor(p);
        return;
    }
    if (s.lists.record_refused) {
        // The full list refused the last move: it is on the screen only, and the replay
        // takes it off; the list keeps its last record for the next undo.
        replay(p);
        return;
    }
    // Only a whole record the list really ends with is removed: a letter that names no
    // record, or one left from a drawing since cleared or made in screen create, removes
    // nothing.
    const int length = s.lists.record_letter.empty() ? 0 : record_length(s.lists.record_letter[0]);
    const std::string* element = length > 0 ? last_record_element(s, length) : nullptr;
    if (element == nullptr) {
        refuse(p);
        return;
    }
    s.player.record_length = length;
    set_command_element(s, static_cast<std::size_t>(s.lists.command_index),
                        element->substr(0, element->size() - static_cast<std::size_t>(length)));
    if (is_text_record(s.lists.record_letter[0]) && s.lists.text_count > 0) {
        // The text record is forgotten with its "X".
        if (s.lists.text_count <= 100)
            set_text_record(s, static_cast<std::size_t>(s.lists.text_count), "");
        set_text_count(s, s.lists.text_count - 1);
    }
    replay(p);
}
