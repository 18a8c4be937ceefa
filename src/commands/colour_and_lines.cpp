// F1..F4 choose the drawing colour; F5 and F6 draw lines from the reference point.
#include "commands/commands.h"
#include "deform/deform.h"
#include "platform/keys.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

void select_colour(Program& p, int key) {
    Session& s = p.session;
    const int chosen = key - keys::f1;
    if (chosen < 0 || chosen > 3) return;
    // Two-colour mode has no colours 2 and 3.
    if (chosen >= 2 && s.display.mode != 1) {
        p.pc.sound.beep();
        return;
    }
    set_drawing_colour(s, chosen);
    write_colour_record(p, chosen);
    draw_colour_bar(p);
}

void line_command(Program& p, int key) {
    Session& s = p.session;
    show_cursor(p);
    p.pc.graphics.draw_line(to_int(s.cursor.ref_x), to_int(s.cursor.ref_y), to_int(s.cursor.x),
                            to_int(s.cursor.y), s.display.colour);
    show_cursor(p);
    const bool dot_to_dot = key == keys::f6;  // the reference point follows
    if (dot_to_dot) set_reference(s, s.cursor.x, s.cursor.y);
    const Point end = deform_point(s, {s.cursor.x, s.cursor.y});
    write_line_record(p, dot_to_dot, end);
}
