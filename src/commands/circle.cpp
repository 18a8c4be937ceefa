// F7: the circle or ellipse inscribed in the variable cursor's frame.
#include <cmath>

#include "commands/commands.h"
#include "deform/deform.h"
#include "frame/frame.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

void circle_command(Program& p) {
    Session& s = p.session;
    run_variable_cursor(p);
    const float width = s.frame.shown_right - s.frame.shown_left;
    const float height = s.frame.shown_bottom - s.frame.shown_top;
    const float larger = width > height ? width : height;
    hide_frame(p);
    // The radii are divided by the scaling in force now, the one replay multiplies them by;
    // circle scales left by an earlier replay or load may belong to other settings. A
    // scaling of 0 (only a file can hold one) acts as 1, as it does for recorded points.
    const bool deformed = s.deform.bypass != 1;
    const float scale_x = usable_scale(deformed ? s.deform.scale_x : 1);
    const float scale_y = usable_scale(deformed ? s.deform.scale_y : 1);
    float rx = std::floor(width * 0.5f / scale_x);
    float ry = std::floor(height * 0.5f / scale_y);
    const float cx = s.frame.shown_left + rx;
    const float cy = s.frame.shown_top + ry;
    if (rx == 0) rx = 1;
    if (ry == 0) ry = 1;
    // The service takes the larger side as 2r and shapes the other by the aspect; a
    // negative scaling turns the radii negative, which shapes the same ellipse.
    p.pc.graphics.draw_circle(to_int(cx), to_int(cy), to_int(larger * 0.5f), s.display.colour,
                              std::fabs(ry / rx));
    write_circle_record(p, {cx, cy}, {rx, ry});
    show_cursor(p);
}
