// Alt-F10: a new drawing with the current colours, cursor and block.
#include "commands/commands.h"
#include <cmath>

#include "screen/screen.h"
#include "vector/vector.h"

void clear_session(Program& p) {
    Session& s = p.session;
    p.pc.clear_screen();
    for (std::string& element : s.lists.command_list) element.clear();
    for (std::string& text : s.lists.text_list) text.clear();
    s.lists.command_index = 0;
    s.lists.text_count = 0;
    show_cursor(p);
    draw_colour_bar(p);
    show_coordinates(p);
    s.lists.command_list[0] = "    `";
    // Nothing of the old drawing is left to undo.
    s.lists.record_letter.clear();
    s.lists.record_refused = false;
    reset_deformation(s, std::floor(s.display.x_max / 2) + 1);
    s.files.create_mode = 1;
    s.lists.link_count = 0;
}
