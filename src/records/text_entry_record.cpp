// "X": a text placed on the picture, the letter alone (1 character); its fields are the next
// record of the text list.
#include "records/record_kinds.h"
#include "text/text.h"

namespace {

// The text replay counts the record and draws it. A fault inside it (a cursor image that
// would stand off the screen) skips the rest of that text, as a put that does not fit is
// skipped, instead of ending the program.
void play(Program& p, const std::string&) {
    try {
        replay_text(p, GlyphTurn::recorded);
    } catch (const Fault&) {
    }
}

}  // namespace

const RecordKind text_record{'X', 1, "text", play};

void write_text_record(Program& p) {
    begin_record(p, text_record);
}

bool is_text_record(char letter) {
    return letter == text_record.letter;
}
