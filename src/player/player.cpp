// The player: redraws the picture from the command list, and Ctrl-F5.
#include "player/player.h"

#include "platform/number_text.h"
#include "records/record_fields.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

// Element 99 is never filled and element 100 is the link element: records stop before it.
constexpr int last_record_element = 99;

std::string header_part(const std::string& element, std::size_t from) {
    return from < element.size() ? element.substr(from, 2) : std::string();
}

void start(Program& p, ReplayKind kind) {
    Session& s = p.session;
    const std::string& header = s.lists.command_list[0];
    if (kind == ReplayKind::load) {
        set_background(s, read_number(header_part(header, 0)));
        set_palette(s, read_number(header_part(header, 2)));
    }
    s.player.last_letter = header_part(header, 2);
    if (s.display.mode != 2) apply_palette(p);
    s.player.play_pos = 5;
    set_command_index(s, 0);
    set_text_count(s, 0);
    if (kind == ReplayKind::load_continued) {
        // The part before left the cursor image drawn at home; take it off before drawing on.
        show_cursor(p);
        return;
    }
    p.pc.graphics.clear_screen();
    set_put_action(s, put_xor);
    set_drawing_colour(s, 3);
}

void finish(Program& p) {
    Session& s = p.session;
    // An action read from a file may be outside the menu; the menu keeps its place then.
    if (s.block.put_action >= put_pset && s.block.put_action <= put_and)
        set_action_menu_pos(s, s.block.put_action);
    const float home_x = home_column(s);
    set_cursor(s, home_x, 100);
    set_cursor_shown(s, home_x, 100);
    show_cursor(p);
    const int x_max = s.display.x_max;
    p.pc.graphics.draw_box(0, 0, x_max, 199, 0);
    p.pc.graphics.draw_box(1, 1, x_max - 1, 198, 0);
    p.pc.graphics.draw_line(2, 2, 2, 196, 0);
    p.pc.graphics.fill_box(2, 196, x_max - 2, 197, 0);
    draw_colour_bar(p);
    show_coordinates(p);
    // Recording goes on in the last element that holds records; a list without records at
    // all goes on in element 0.
    set_command_index(s, s.lists.command_index > 0 ? s.lists.command_index - 1 : 0);
    set_record_letter(s, s.player.last_letter);
    // record_letter now names the list's own last record, whatever was refused before.
    set_record_refused(s, false);
}

}  // namespace

void play_the_list(Program& p, ReplayKind kind) {
    Session& s = p.session;
    start(p, kind);
    s.player.in_records = true;
    while (s.lists.command_index < last_record_element + 1) {
        const std::string& element =
            s.lists.command_list[static_cast<std::size_t>(s.lists.command_index)];
        if (element.empty()) break;
        const std::size_t at = static_cast<std::size_t>(s.player.play_pos - 1);
        if (at >= element.size() || element[at] == ' ') {
            set_command_index(s, s.lists.command_index + 1);
            s.player.play_pos = 1;
            continue;
        }
        s.player.last_letter = std::string(1, element[at]);
        s.player.play_pos += play_record(p, element);
    }
    s.player.in_records = false;
    finish(p);
}
