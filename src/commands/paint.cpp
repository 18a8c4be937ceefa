// F8: flood fill under the cursor, after a fill colour and a border colour are named.
#include <optional>
#include <string>

#include "commands/commands.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

// One colour question: the last character's code 59..68 (F1..F10, or ";" to "D") gives 0..9;
// Esc gives nothing; every other key is ignored.
std::optional<int> ask_colour(Program& p) {
    for (;;) {
        const int k = read_command_key(p).scan;
        if (k == keys::esc) return std::nullopt;
        if (k < keys::f1 || k > keys::f10) continue;
        p.pc.sound.tone(600, 0.3);
        return k - keys::f1;
    }
}

// The closed line around the drawing area, round the coordinate read-out while it shows.
void draw_fill_border(Program& p, int colour) {
    const Session& s = p.session;
    const int right = s.display.x_max - 1;
    p.pc.graphics.draw_line(2, 196, right, 196, colour);
    p.pc.graphics.draw_line_to(right, 1, colour);
    if (s.cursor.coordinate_display) {
        p.pc.graphics.draw_line_to(128, 1, colour);
        p.pc.graphics.draw_line_to(128, 8, colour);
        p.pc.graphics.draw_line_to(2, 8, colour);
    } else {
        p.pc.graphics.draw_line_to(2, 1, colour);
    }
    p.pc.graphics.draw_line_to(2, 196, colour);
}

// A colour 0..9 as the record's digit.
char digit_of(int colour) {
    return static_cast<char>('0' + colour);
}

void record_fill(Program& p) {
    Session& s = p.session;
    write_paint_record(p, {s.cursor.x, s.cursor.y}, digit_of(s.fill.paint_colour),
                       digit_of(s.fill.border_colour));
}

}  // namespace

void paint_command(Program& p) {
    Session& s = p.session;
    show_cursor(p);
    for (int* answer : {&s.fill.paint_colour, &s.fill.border_colour}) {
        const std::optional<int> colour = ask_colour(p);
        if (!colour) {  // Esc: nothing drawn, nothing recorded
            show_cursor(p);
            p.pc.sound.tone(1000, 1);
            return;
        }
        *answer = *colour;
    }
    const int border_value =
        fill_border_value(static_cast<float>(s.fill.border_colour), s.display.colour);
    draw_fill_border(p, border_value);
    try {
        // The pre-fill picture, border included, is kept for undo in screen-create mode.
        p.pc.graphics.screen_buffer_move(1);
        s.fill.fill_picture.resize(4 + 80 * 200);
        p.pc.graphics.get_block(0, 0, s.display.x_max, 199, s.fill.fill_picture);
        p.pc.graphics.flood_fill(to_int(s.cursor.x), to_int(s.cursor.y), s.fill.paint_colour,
                                 border_value);
    } catch (const Fault&) {
        // Out of working memory: what was filled stays, and the fill is recorded as made.
    }
    show_cursor(p);
    record_fill(p);
}
