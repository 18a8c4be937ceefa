// "P": a fill: the letter, one point, the fill colour's digit and the border colour's digit
// (17 characters).
#include "platform/number_text.h"
#include "records/record_fields.h"
#include "records/record_kinds.h"
#include "vector/vector.h"

namespace {

// The frame that keeps a fill inside the drawing area; Finish erases it.
void draw_fill_border(Program& p, int colour) {
    const int right = p.session.display.x_max - 1;
    p.pc.graphics.draw_line(2, 196, right, 196, colour);
    p.pc.graphics.draw_line_to(right, 1, colour);
    p.pc.graphics.draw_line_to(2, 1, colour);
    p.pc.graphics.draw_line_to(2, 196, colour);
}

void play(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point at = list_point(p, element, 1);
    const int fill = digit(s, element, 15);
    const int border = fill_border_value(field(s, element, 16, 1), s.display.colour);
    // A fill that runs out of working storage is tried once more, then the record is skipped.
    for (int attempt = 0; attempt < 2; ++attempt) {
        draw_fill_border(p, border);
        if (!on_screen(s, at)) return;
        try {
            p.pc.graphics.flood_fill(service_int(at.x), service_int(at.y), fill, border);
            return;
        } catch (const Fault&) {
        }
    }
}

}  // namespace

const RecordKind paint_record{'P', 17, "fill", play};

void write_paint_record(Program& p, Point screen, char paint_digit, char border_digit) {
    begin_record(p, paint_record);
    record_deformed_point(p, screen);
    record_field(p, paint_digit);
    record_field(p, border_digit);
}

int fill_border_value(float border_colour, int colour) {
    return border_colour <= 3 ? to_int(border_colour) : colour;
}
