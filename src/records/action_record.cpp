// "A": the put action, the letter and one digit (2 characters).
#include <string>

#include "records/record_fields.h"
#include "records/record_kinds.h"

namespace {

void play(Program& p, const std::string& element) {
    p.session.block.put_action = digit(p.session, element, 1);
}

}  // namespace

const RecordKind action_record{'A', 2, play};

void write_action_record(Program& p, int action) {
    begin_record(p, action_record, std::to_string(action));
}
