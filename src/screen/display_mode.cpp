// The display mode: the adapter's graphics mode and the width and drawing colour that go
// with it, always changed together.
#include "screen/screen.h"

void set_display_mode(Program& p, int mode) {
    DisplayMode& d = p.session.display;
    p.pc.graphics.set_screen_mode(mode);
    d.mode = mode;
    d.x_max = mode == 2 ? 639 : 319;
    d.colour = mode == 2 ? 1 : 3;
}

float home_column(const Session& s) {
    const int column = s.display.x_max / 2 + 1;
    return static_cast<float>(column);
}
