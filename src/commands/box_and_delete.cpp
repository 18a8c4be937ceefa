// Shift-F5 draws the framed rectangle's outline, Shift-F4 erases the framed area.
#include "commands/commands.h"
#include "frame/frame.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

enum class RectangleKind { box, erase };

void framed_rectangle(Program& p, RectangleKind kind) {
    Session& s = p.session;
    run_variable_cursor(p);
    hide_frame(p);
    // The corners are read only after run_variable_cursor returns, so they are those the user
    // settled on.
    const int left = to_int(s.frame.left), top = to_int(s.frame.top);
    const int right = to_int(s.frame.right), bottom = to_int(s.frame.bottom);
    if (kind == RectangleKind::box) {
        p.pc.graphics.draw_box(left, top, right, bottom, s.display.colour);
    } else {
        // Erasing fills with colour 0 whatever drawing colour is in force; only the outline uses
        // s.display.colour.
        p.pc.graphics.fill_box(left, top, right, bottom, 0);
    }
    show_cursor(p);
    // The record gets the frame's own corner values, not the to_int results used for drawing.
    write_rectangle_record(
        p, kind == RectangleKind::box ? RectangleRecord::box : RectangleRecord::area_delete,
        {s.frame.left, s.frame.top}, {s.frame.right, s.frame.bottom});
}

}  // namespace

void box_command(Program& p) {
    framed_rectangle(p, RectangleKind::box);
}

void area_delete(Program& p) {
    framed_rectangle(p, RectangleKind::erase);
}
