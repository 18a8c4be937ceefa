// Alt-F10: a new drawing with the current colours, cursor and block.
#include <cmath>

#include "screen/screen.h"
#include "vector/vector.h"

void clear_session(Program& p) {
    Session& s = p.session;
    p.pc.clear_screen();
    for (std::string& element : s.command_list) element.clear();
    for (std::string& text : s.text_list) text.clear();
    s.command_index = 0;
    s.text_count = 0;
    show_cursor(p);
    draw_colour_bar(p);
    show_coordinates(p);
    s.command_list[0] = "    `";
    // Nothing of the old drawing is left to undo.
    s.record_letter.clear();
    s.record_refused = false;
    s.deform_translation_x = s.deform_translation_y = 0;
    s.deform_centre_x = std::floor(s.x_max / 2) + 1;
    s.deform_centre_y = 100;
    s.deform_rotation = s.deform_angle = 0;
    s.deform_scale_x = s.deform_scale_y = 1;
    s.circle_scale_x = s.circle_scale_y = 1;
    s.deform_bypass = 1;
    s.create_mode = 1;
    s.link_count = 0;
}
