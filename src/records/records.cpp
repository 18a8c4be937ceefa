// The table of record kinds: lengths by letter, and the player's dispatch.

#include "records/records.h"

#include <array>

#include "records/record_kinds.h"
#include "vector/vector.h"

namespace {

// Finds a record's kind by its letter, so that length, name and playback all come from one
// RecordKind. play_record looks up the letter at the player's position and hands the element to
// that kind's play function. A kind left out of this array can still be recorded through
// begin_record, but replay would pass over its letter.
constexpr std::array<const RecordKind*, 15> kinds{
    &colour_0_record, &colour_1_record, &colour_2_record,    &colour_3_record,   &text_record,
    &action_record,   &plot_record,     &line_record,        &dot_to_dot_record, &put_record,
    &paint_record,    &circle_record,   &area_delete_record, &get_record,        &box_record,
};

const RecordKind* kind_of(char letter) {
    // Built once, on the first call; letters that no kind claims stay null. The unsigned casts
    // keep characters above 127 from giving a negative index.
    static const std::array<const RecordKind*, 256> by_letter = [] {
        std::array<const RecordKind*, 256> table{};
        for (const RecordKind* kind : kinds) table[static_cast<unsigned char>(kind->letter)] = kind;
        return table;
    }();
    return by_letter[static_cast<unsigned char>(letter)];
}

}  // namespace

int record_length(char letter) {
    const RecordKind* kind = kind_of(letter);
    return kind == nullptr ? 0 : kind->length;
}

const char* record_name(char letter) {
    const RecordKind* kind = kind_of(letter);
    return kind == nullptr ? nullptr : kind->name;
}

int play_record(Program& p, const std::string& element) {
    // play_pos counts from 1, so position 1 reads element[0]; it must lie between 1 and the
    // element's length.
    const char letter = element[static_cast<std::size_t>(p.session.player.play_pos - 1)];
    const RecordKind* kind = kind_of(letter);
    if (kind == nullptr) return 1;  // skipped one character at a time
    kind->play(p, element);
    return kind->length;
}

void begin_record(Program& p, const RecordKind& kind, const std::string& more) {
    record_command(p, std::string(1, kind.letter) + more, kind.length);
}
