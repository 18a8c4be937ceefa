// The screen as a change of display mode leaves it: the cursor at the centre of the mode's
// width, the frame beside it and the deformation's centre under the cursor.
#include "deform/deform.h"
#include "frame/frame.h"
#include "screen/screen.h"

void reset_for_mode(Program& p, int mode) {
    Session& s = p.session;
    set_display_mode(p, mode);
    set_cursor(s, home_column(s), s.cursor.y);
    show_cursor(p);
    set_cursor_shown(s, s.cursor.x, s.cursor.y);
    set_frame(s, s.cursor.x, 90, mode == 1 ? 170 : 340, s.cursor.y);
    set_deform_centre_x(s, s.cursor.x);
    // 640x200 keeps the registers the mode set leaves; palette and background keep their numbers.
    if (mode == 1) apply_palette(p);
}
