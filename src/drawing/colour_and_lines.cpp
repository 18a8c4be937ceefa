// F1..F4 choose the drawing colour; F5 and F6 draw lines from the reference point.
#include "deform/deform.h"
#include "drawing/drawing.h"
#include "platform/number_text.h"
#include "screen/screen.h"
#include "vector/vector.h"

void select_colour(Program& p) {
    Session& s = p.session;
    static constexpr const char* letters[] = {"[", "]", "'", "`"};
    const int chosen = static_cast<int>(s.key_code) - 59;
    if (chosen < 0 || chosen > 3) return;
    // Two-colour mode has no colours 2 and 3.
    if (chosen >= 2 && s.display_mode != 1) {
        p.pc.beep();
        return;
    }
    s.colour = static_cast<float>(chosen);
    s.record_letter = letters[chosen];
    s.record_reserve = 1;
    record_command(p);
    draw_colour_bar(p);
}

void line_command(Program& p) {
    Session& s = p.session;
    show_cursor(p);
    p.pc.draw_line(to_int(s.ref_x), to_int(s.ref_y), to_int(s.cursor_x), to_int(s.cursor_y),
                   to_int(s.colour));
    show_cursor(p);
    if (s.key_code == 64) {  // F6: dot to dot, the reference point follows
        s.ref_x = s.cursor_x;
        s.ref_y = s.cursor_y;
        s.record_letter = "L";
    } else {
        s.record_letter = "l";
    }
    s.record_reserve = 15;
    s.point_x = s.cursor_x;
    s.point_y = s.cursor_y;
    deform_point(p);
    record_command(p);
    s.record_reserve = 0;
    record_point(p);
}
