// A text record drawn again by the player, through the deformation in force.
#include <cmath>

#include "deform/deform.h"
#include "platform/number_text.h"
#include "screen/screen.h"
#include "text/text.h"
#include "vector/vector.h"

void replay_text(Program& p, GlyphTurn turn) {
    Session& s = p.session;
    if (s.lists.text_count < 0) set_text_count(s, 0);
    if (s.lists.text_count >= most_texts) return;  // no room for another record
    set_text_count(s, s.lists.text_count + 1);
    s.lettering.loose_text = false;
    const std::size_t n = static_cast<std::size_t>(s.lists.text_count);
    const std::string record = s.lists.text_list[n];
    // A blank record (the text was cancelled before it was placed) draws nothing.
    if (record.find_first_not_of(' ') == std::string::npos) {
        s.lettering.typed_text[n].clear();
        return;
    }
    float x = read_record_number(record, 2, 7);
    float y = read_record_number(record, 9, 7);
    s.text.scale_x = read_record_number(record, 16, 7);
    s.text.scale_y = read_record_number(record, 23, 7);
    // The length field can say no more than the text field holds.
    const float length = std::round(read_record_number(record, 70, 3));
    const std::size_t characters =
        length >= 1 ? std::min(static_cast<std::size_t>(std::min(length, 40.0f)), longest_text) : 0;
    s.lettering.typed_text[n] = read_record_field(record, 30, characters);
    s.text.font_ext = record_font(record);
    if (!load_font_or_report(p, s.text.font_ext, FontUse::replay)) return;
    // The translation comes before the scaling here, unlike for recorded points.
    const float moving = 1 - s.deform.bypass;
    x += moving * s.deform.translation_x;
    y += moving * s.deform.translation_y;
    if (s.deform.bypass == 0) {
        const float dx = (x - s.deform.centre_x) * usable_scale(s.deform.scale_x);
        const float dy = (y - s.deform.centre_y) * usable_scale(s.deform.scale_y);
        x = dx * s.deform.replay_cos - dy * s.deform.replay_sin + s.deform.centre_x;
        y = dx * s.deform.replay_sin + dy * s.deform.replay_cos + s.deform.centre_y;
    }
    s.text.origin_x = x;
    s.text.origin_y = y;
    s.text.angle = turn == GlyphTurn::recorded ? read_record_number(record, 73, 9) : 0;
    draw_text(p, s.lettering.typed_text[n]);
    show_cursor(p);  // cancels the cursor image that draw_text drew
}
