// ".": a plotted point, which becomes the cursor and the reference point: the letter and one
// point (15 characters).
#include "records/record_fields.h"
#include "records/record_kinds.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

void play(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point at = list_point(p, element, 1);
    set_cursor(s, at.x, at.y);
    set_reference(s, at.x, at.y);
    p.pc.graphics.plot(service_int(at.x), service_int(at.y), colour_of(s));
}

}  // namespace

const RecordKind plot_record{'.', 15, "point", play};

void write_plot_record(Program& p, Point screen) {
    begin_record(p, plot_record);
    record_deformed_point(p, screen);
}
