// "[", "]", "'", "`": the drawing colour 0..3, the letter alone (1 character). In two-colour
// mode colours 2 and 3 replay as 1.
#include <algorithm>

#include "records/record_kinds.h"
#include "screen/screen.h"

namespace {

// The colour is a template argument because a play function receives only the program and the
// element, and the letter alone has already settled the colour.
template <int colour>
void play_colour(Program& p, const std::string&) {
    const bool two_colours = p.session.display.mode == 2;
    set_drawing_colour(p.session, two_colours ? std::min(colour, 1) : colour);
}

}  // namespace

const RecordKind colour_0_record{'[', 1, "colour", play_colour<0>};
const RecordKind colour_1_record{']', 1, "colour", play_colour<1>};
const RecordKind colour_2_record{'\'', 1, "colour", play_colour<2>};
const RecordKind colour_3_record{'`', 1, "colour", play_colour<3>};

// The colour indexes the table directly, so it must be 0..3 and the table must stay in colour
// order. The letter keeps the full colour; reduction happens only at replay.
void write_colour_record(Program& p, int colour) {
    static const RecordKind* const by_colour[] = {&colour_0_record, &colour_1_record,
                                                  &colour_2_record, &colour_3_record};
    begin_record(p, *by_colour[colour]);
}
