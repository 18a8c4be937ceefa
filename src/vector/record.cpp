// Appending records to the command list: the letter with its reserve, then number fields.
#include <algorithm>
#include <string>
#include <string_view>

#include "deform/deform.h"
#include "platform/number_text.h"
#include "vector/vector.h"

namespace {

constexpr std::size_t field_width = 7;
constexpr std::size_t element_limit = 255;  // an element never reaches this length
constexpr int link_element = 99;            // appending here hands over to make_link

bool screen_create(const Session& s) {
    return s.files.create_mode == 2;
}

// The element being appended to; an index from outside the list's range is pulled back in.
int current_element(Session& s) {
    s.lists.command_index = std::clamp(s.lists.command_index, 0, link_element - 1);
    return s.lists.command_index;
}

}  // namespace

std::string number_field(float value) {
    const std::string text = cut_number_text(value, field_width);
    return std::string(field_width - text.size(), ' ') + text;
}

namespace {

// Appends `text` after making room for `reserve` characters: a record that would not fit
// starts the next element, and one that would need element 99 goes to make_link.
void append_record(Program& p, std::string_view text, int reserve) {
    Session& s = p.session;
    if (screen_create(s)) return;
    // Further one-character fields of a refused record are dropped with it.
    if (reserve == 0 && s.lists.record_refused) return;
    s.lists.record_refused = false;
    int element = current_element(s);
    if (s.lists.command_list[element].size() + static_cast<std::size_t>(reserve) >= element_limit) {
        s.lists.command_index = element + 1;
        if (element + 1 == link_element) {
            make_link(p);
            if (s.lists.command_index != 0) {
                // No continuation file was made: the list is full, refuse the record.
                s.lists.command_index = link_element - 1;
                s.lists.record_refused = true;
                p.pc.sound.beep();
                return;
            }
        }
        element = current_element(s);
    }
    s.lists.command_list[element] += text;
}

}  // namespace

void record_command(Program& p, std::string_view letter, int length) {
    p.session.lists.record_letter = letter;
    append_record(p, letter, letter.empty() ? 0 : length);
}

void record_field(Program& p, char digit) {
    append_record(p, std::string(1, digit), 0);
}

void record_point(Program& p, Point point) {
    Session& s = p.session;
    if (screen_create(s) || s.lists.record_refused) return;
    int element = current_element(s);
    if (s.lists.command_list[element].size() > element_limit && element + 1 < link_element) {
        s.lists.command_index = element + 1;
        element += 1;
    }
    s.lists.command_list[element] += number_field(point.x);
    s.lists.command_list[element] += number_field(point.y);
}

void record_deformed_point(Program& p, Point screen) {
    record_point(p, deform_point(p.session, screen));
}
