// "B" box, "D" area delete, "G" get (the block copied): the letter and two corners
// (29 characters).
#include "records/record_fields.h"
#include "records/record_kinds.h"
#include "vector/vector.h"

namespace {

// Records and replays the three rectangle kinds, which share one layout and differ only in what is
// done with the corners. Writing puts down the letter and then the two points; replay reads them
// back through list_corners and draws, clears or copies. The record holds no colour, so a box
// takes the one in force when it is replayed.
void play_box(Program& p, const std::string& element) {
    const Corners c = list_corners(p, element);
    p.pc.graphics.draw_box(c.left, c.top, c.right, c.bottom, colour_of(p.session));
}

void play_area_delete(Program& p, const std::string& element) {
    const Corners c = list_corners(p, element);
    p.pc.graphics.fill_box(c.left, c.top, c.right, c.bottom, 0);
}

void play_get(Program& p, const std::string& element) {
    const Corners c = list_corners(p, element);
    // Unlike the box and the delete, a get with a corner off the screen is skipped, and the block
    // copied earlier stays.
    if (c.on_screen) take_block(p, c.left, c.top, c.right, c.bottom);
}

}  // namespace

// The length is 1 letter + 2 corners x 2 numbers x 7 characters = 29; it must change with the
// field layout.
const RecordKind box_record{'B', 29, "box", play_box};
const RecordKind area_delete_record{'D', 29, "delete", play_area_delete};
const RecordKind get_record{'G', 29, "get", play_get};

void write_rectangle_record(Program& p, RectangleRecord kind, Point corner, Point opposite) {
    begin_record(p, kind == RectangleRecord::box           ? box_record
                    : kind == RectangleRecord::area_delete ? area_delete_record
                                                           : get_record);
    // The letter must already be recorded, and the corners follow in this order.
    record_deformed_point(p, corner);
    record_deformed_point(p, opposite);
}

void take_block(Program& p, int left, int top, int right, int bottom) {
    p.pc.graphics.get_block(left, top, right, bottom, p.session.block.copy_block);
}
