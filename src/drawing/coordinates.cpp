// The coordinate read-out at the top left: the cursor position, deformed when deformation is on.
#include "deform/deform.h"
#include "drawing/drawing.h"

// Prints the cursor position while coordinate_display is nonzero; the toggle flips that flag and
// ends here, so switching on shows the position at once.
void show_coordinates(Program& p) {
    Session& s = p.session;
    if (s.coordinate_display == 0) return;
    p.pc.locate(1, 1);
    if (s.deform_bypass == 1) {
        p.pc.print_formatted("####.## ", {s.cursor_x, s.cursor_y}, true);
        return;
    }
    s.point_x = s.cursor_x;
    s.point_y = s.cursor_y;
    deform_point(p);
    p.pc.print_formatted("####.## ", {s.point_x, s.point_y}, true);
}

void toggle_coordinates(Program& p) {
    Session& s = p.session;
    if (s.coordinate_display == 1) {
        s.coordinate_display = 0;
        home_cursor(p);
        p.pc.locate(1, 1);
        // The format is eight characters with its trailing blank, so two values put their last
        // digit in column 15.
        p.pc.print_text(std::string(15, ' '));
    } else if (s.coordinate_display == 0) {
        s.coordinate_display = 1;
    }
    show_coordinates(p);
}
