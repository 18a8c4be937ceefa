// The player: redraws the picture from the command list, and Ctrl-F5.
#include <cmath>

#include "platform/number_text.h"
#include "player/player.h"
#include "player/player_records.h"
#include "screen/screen.h"

namespace {

// Element 99 is never filled and element 100 is the link element: records stop before it.
constexpr int last_record_element = 99;

std::string header_part(const std::string& element, std::size_t from) {
    return from < element.size() ? element.substr(from, 2) : std::string();
}

void start(Program& p) {
    Session& s = p.session;
    const std::string& header = s.command_list[0];
    if (s.apply_header == 1) {
        s.background = read_number(header_part(header, 0));
        s.palette = read_number(header_part(header, 2));
    }
    s.last_letter = header_part(header, 2);
    if (s.display_mode != 2) apply_palette(p);
    s.play_pos = 5;
    s.command_index = 0;
    s.text_count = 0;
    if (s.replay_continues == 1) {
        // The part before left the cursor image drawn at home; take it off before drawing on.
        show_cursor(p);
        return;
    }
    p.pc.clear_screen();
    s.put_action = put_xor;
    s.colour = 3;
}

void finish(Program& p) {
    Session& s = p.session;
    // An action read from a file may be outside the menu; the menu keeps its place then.
    if (s.put_action >= put_pset && s.put_action <= put_and) s.action_menu_pos = s.put_action;
    const float home_x = std::floor(s.x_max / 2) + 1;
    s.cursor_x = s.cursor_shown_x = home_x;
    s.cursor_y = s.cursor_shown_y = 100;
    show_cursor(p);
    const int x_max = service_int(s.x_max);
    p.pc.draw_box(0, 0, x_max, 199, 0);
    p.pc.draw_box(1, 1, x_max - 1, 198, 0);
    p.pc.draw_line(2, 2, 2, 196, 0);
    p.pc.fill_box(2, 196, x_max - 2, 197, 0);
    draw_colour_bar(p);
    show_coordinates(p);
    // Recording goes on in the last element that holds records; a list without records at
    // all goes on in element 0.
    s.command_index = s.command_index > 0 ? s.command_index - 1 : 0;
    s.record_letter = s.last_letter;
    // record_letter now names the list's own last record, whatever was refused before.
    s.record_refused = false;
}

}  // namespace

void play_the_list(Program& p) {
    Session& s = p.session;
    start(p);
    while (s.command_index < last_record_element + 1) {
        const std::string& element = s.command_list[static_cast<std::size_t>(s.command_index)];
        if (element.empty()) break;
        const std::size_t at = static_cast<std::size_t>(s.play_pos - 1);
        if (at >= element.size() || element[at] == ' ') {
            s.command_index += 1;
            s.play_pos = 1;
            continue;
        }
        s.last_letter = std::string(1, element[at]);
        s.play_pos += play_record(p, element);
    }
    finish(p);
}

void execute_list(Program& p) {
    Session& s = p.session;
    s.key_scan = 98;
    if (s.create_mode != 1) {
        // Screen create: the picture is not in the list, so ask before replacing it.
        set_window(p, 64, 83, 255, 103, 1);
        open_prompt_window(p);
        p.pc.locate(12, 10);
        p.pc.print_text("Are you sure (Y/N)");
        const std::string answer = input_in_window(p, "", InputKind::text_item);
        s.window_restore = 1;
        close_prompt_window(p);
        if (answer == "N" || answer == "n" || p.pc.close_requested()) return;
    }
    play_the_list(p);
}
