// "A": the put action, the letter and one digit (2 characters).
#include <string>

#include "records/record_fields.h"
#include "records/record_kinds.h"

namespace {

void play(Program& p, const std::string& element) {
    // The digit is stored unchecked: a put record draws nothing while the action lies outside
    // put_pset..put_and.
    set_put_action(p.session, digit(p.session, element, 1));
}

}  // namespace

const RecordKind action_record{'A', 2, "action", play};

// The action must be one digit, since replay steps over exactly 2 characters.
void write_action_record(Program& p, int action) {
    begin_record(p, action_record, std::to_string(action));
}

void set_put_action(Session& s, int action) {
    s.block.put_action = action;
}
void set_action_menu_pos(Session& s, int position) {
    s.block.action_menu_pos = position;
}
