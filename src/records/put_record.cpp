// "T": the copied block put at a point with the action in force: the letter and one point
// (15 characters).
#include "records/record_fields.h"
#include "records/record_kinds.h"
#include "vector/vector.h"

namespace {

void play(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point at = list_point(p, element, 1);
    if (s.block.put_action < put_pset || s.block.put_action > put_and) return;
    try {
        p.pc.graphics.put_block(service_int(at.x), service_int(at.y), s.block.copy_block,
                                s.block.put_action);
    } catch (const Fault&) {
        // A block that does not fit the screen is left out.
    }
}

}  // namespace

const RecordKind put_record{'T', 15, "put", play};

void write_put_record(Program& p, Point list_at) {
    begin_record(p, put_record);
    record_point(p, list_at);
}
