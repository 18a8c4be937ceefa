// "C": a circle or ellipse: the letter, the centre and the two radii as a second point
// (29 characters). The radii are scaled by the deformation in force when it is replayed.
#include <algorithm>
#include <cmath>

#include "records/record_fields.h"
#include "records/record_kinds.h"
#include "vector/vector.h"

namespace {

void play(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point centre = list_point(p, element, 1);
    float rx = field(s, element, 15);
    float ry = field(s, element, 22);
    if (s.deform.bypass == 1) {
        set_circle_scale(s, 1, 1);
    } else {
        set_circle_scale(s, s.deform.scale_x, s.deform.scale_y);
    }
    if (rx == 0 || ry == 0) {
        rx = 1;
        ry = 1;
    }
    // A scale of 0 acts as 1, as it did when the circle was drawn live.
    rx = std::fabs(rx * usable_scale(s.deform.circle_scale_x));
    ry = std::fabs(ry * usable_scale(s.deform.circle_scale_y));
    if (!(rx > 0) || !(ry > 0)) return;  // radii too small for a float leave nothing to draw
    const float radius = std::max(rx, ry);
    p.pc.graphics.draw_circle(service_int(centre.x), service_int(centre.y), service_int(radius),
                              colour_of(s), static_cast<double>(ry / rx));
}

}  // namespace

const RecordKind circle_record{'C', 29, "circle", play};

void write_circle_record(Program& p, Point screen_centre, Point radii) {
    begin_record(p, circle_record);
    record_deformed_point(p, screen_centre);
    record_point(p, radii);
}
