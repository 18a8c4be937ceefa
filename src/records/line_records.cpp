// "l" and "L": a line from the reference point to its end, which becomes the cursor; "L"
// (dot to dot) moves the reference point there too. The letter and one point (15 characters).
#include "records/record_fields.h"
#include "records/record_kinds.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

void play_line(Program& p, const std::string& element, bool moves_reference) {
    Session& s = p.session;
    const Point end = list_point(p, element, 1);
    set_cursor(s, end.x, end.y);
    float x0 = s.cursor.ref_x, y0 = s.cursor.ref_y, x1 = end.x, y1 = end.y;
    clip_line(s, x0, y0, x1, y1);
    p.pc.graphics.draw_line(service_int(x0), service_int(y0), service_int(x1), service_int(y1),
                            colour_of(s));
    if (moves_reference) set_reference(s, s.cursor.x, s.cursor.y);
}

void play_to_reference(Program& p, const std::string& element) {
    play_line(p, element, false);
}
void play_dot_to_dot(Program& p, const std::string& element) {
    play_line(p, element, true);
}

}  // namespace

const RecordKind line_record{'l', 15, "line", play_to_reference};
const RecordKind dot_to_dot_record{'L', 15, "line", play_dot_to_dot};

void write_line_record(Program& p, bool moves_reference, Point list_end) {
    begin_record(p, moves_reference ? dot_to_dot_record : line_record);
    record_point(p, list_end);
}
