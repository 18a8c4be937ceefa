// A text record drawn again by the player, through the deformation in force.
#include <cmath>

#include "deform/deform.h"
#include "platform/number_text.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

constexpr float replay_scan = 98;  // Ctrl-F5: the only key under which glyphs are turned

}  // namespace

void replay_text(Program& p) {
    Session& s = p.session;
    if (!(s.text_count >= 0)) s.text_count = 0;
    if (s.text_count >= most_texts) return;  // no room for another record
    s.text_count += 1;
    s.loose_text = 0;
    const std::size_t n = static_cast<std::size_t>(s.text_count);
    const std::string record = s.text_list[n];
    // A blank record (the text was cancelled before it was placed) draws nothing.
    if (record.find_first_not_of(' ') == std::string::npos) {
        s.typed_text[n].clear();
        return;
    }
    float x = read_record_number(record, 2, 7);
    float y = read_record_number(record, 9, 7);
    s.text_scale_x = read_record_number(record, 16, 7);
    s.text_scale_y = read_record_number(record, 23, 7);
    // The length field can say no more than the text field holds.
    const float length = std::round(read_record_number(record, 70, 3));
    const std::size_t characters =
        length >= 1 ? std::min(static_cast<std::size_t>(std::min(length, 40.0f)), longest_text) : 0;
    s.typed_text[n] = read_record_field(record, 30, characters);
    s.font_ext = record_font(record);
    try {
        load_font(p, s.font_ext, FontUse::replay);
    } catch (const Fault& fault) {
        report_font_fault(p, fault);
        return;
    }
    // The translation comes before the scaling here, unlike for recorded points.
    const float moving = 1 - s.deform_bypass;
    x += moving * s.deform_translation_x;
    y += moving * s.deform_translation_y;
    if (s.deform_bypass == 0) {
        const float dx = (x - s.deform_centre_x) * usable_scale(s.deform_scale_x);
        const float dy = (y - s.deform_centre_y) * usable_scale(s.deform_scale_y);
        x = dx * s.replay_cos - dy * s.replay_sin + s.deform_centre_x;
        y = dx * s.replay_sin + dy * s.replay_cos + s.deform_centre_y;
    }
    s.origin_x = x;
    s.origin_y = y;
    s.text_angle = s.key_scan == replay_scan ? read_record_number(record, 73, 9) : 0;
    draw_text(p, s.typed_text[n]);
    show_cursor(p);  // cancels the cursor image that draw_text drew
}
