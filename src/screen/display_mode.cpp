// The display mode: the adapter's graphics mode and the width and drawing colour that go
// with it, always changed together; and the screen as a change of mode leaves it.
#include "screen/screen.h"

void set_display_mode(Program& p, int mode) {
    DisplayMode& d = p.session.display;
    p.pc.set_screen_mode(mode);
    d.mode = static_cast<float>(mode);
    d.x_max = mode == 2 ? 639 : 319;
    d.colour = mode == 2 ? 1 : 3;
}

void reset_for_mode(Program& p, int mode) {
    Session& s = p.session;
    set_display_mode(p, mode);
    s.cursor.x = static_cast<float>(static_cast<int>(s.display.x_max * 0.5f) + 1);
    show_cursor(p);
    s.cursor.shown_x = s.cursor.x;
    s.cursor.shown_y = s.cursor.y;
    s.frame.right = s.frame.shown_right = mode == 1 ? 170 : 340;
    s.frame.top = s.frame.shown_top = 90;
    s.frame.left = s.frame.shown_left = s.cursor.x;
    s.frame.bottom = s.frame.shown_bottom = s.cursor.y;
    s.deform.centre_x = s.cursor.x;
    // 640x200 keeps the registers the mode set leaves; palette and background keep their numbers.
    if (mode == 1) apply_palette(p);
}
