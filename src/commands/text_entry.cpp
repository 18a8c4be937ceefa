// Alt-F3 and Alt-F4: a line of text typed, fitted into the variable cursor and recorded.
#include <cmath>
#include <vector>

#include "commands/commands.h"
#include "deform/deform.h"
#include "frame/frame.h"
#include "records/records.h"
#include "screen/screen.h"
#include "text/text.h"
#include "vector/vector.h"

namespace {

constexpr int whole_screen_block = 16004;  // 200 rows of 80 bytes and the two size words

bool can_fit(const Session& s, int n) {
    return !s.lettering.typed_text[static_cast<std::size_t>(n)].empty() && s.text.cell_width >= 1 &&
           s.text.cell_height >= 1;
}

// The variable cursor, the fit of the cells to the frame, the record and the drawing.
void place_text(Program& p, int n);

struct TextScale {
    float x, y;
};

// The scales a new text is drawn at: its fit, times the deformation's scale unless bypassed.
TextScale drawn_scale(const Session& s) {
    if (s.deform.bypass != 0) return {s.text.scale_x, s.text.scale_y};
    return {s.text.scale_x * usable_scale(s.deform.scale_x),
            s.text.scale_y * usable_scale(s.deform.scale_y)};
}

// The text's cells, as drawn, stay on the screen: no letter is cut at its edge.
bool text_fits_the_screen(const Session& s, const std::string& text) {
    const TextScale drawn = drawn_scale(s);
    const float right = s.frame.left + static_cast<float>(text.size()) *
                                           static_cast<float>(s.text.cell_width) * drawn.x;
    const float top = s.frame.bottom - static_cast<float>(s.text.cell_height) * drawn.y;
    return right < static_cast<float>(s.display.x_max) + 0.5f && top > -0.5f;
}

// A frame the text does not fit: refused with the beep, as Esc would end the command.
[[noreturn]] void refuse_frame(Program& p) {
    hide_frame(p);
    show_cursor(p);
    p.pc.sound.beep();
    throw CommandCancelled{};
}

}  // namespace

void enter_text(Program& p) {
    Session& s = p.session;
    const bool recording = s.files.create_mode != 2;
    if (s.lists.text_count < 0) set_text_count(s, 0);
    if (recording && s.lists.text_count >= most_texts) {
        p.pc.sound.beep();  // the text list is full
        return;
    }
    set_text_scale(s, 1, 1);
    PromptWindow window(p, {11, 28, 319, 79}, WindowStyle::block);
    p.pc.text.locate(5, 16);
    p.pc.text.print_text("Text entry", true);
    p.pc.text.locate(7, 3);
    const std::string font = trim_blanks(input_in_window(p, "Font #", InputKind::text_item));
    p.pc.text.locate(9, 3);
    // Input stops at what the record holds, so the text replays whole; the field is narrower
    // than that and scrolls.
    const std::string text = input_in_window(p, "Text:", InputKind::whole_line, longest_text);
    if (text.empty()) {
        // A blank text record stays beyond the others, and a save writes it after them.
        if (s.lists.text_count < most_texts) {
            set_text_record(s, static_cast<std::size_t>(s.lists.text_count) + 1,
                            std::string(text_record_length, ' '));
        }
        return;
    }
    // Closed before recording: a record that fills the list opens the link's window, which
    // takes over the window settings this one would be closed by.
    window.close();
    // In screen-create mode nothing is recorded, so the text must not take a record's slot.
    int n = 0;
    if (recording) {
        write_text_record(p);
        if (s.lists.record_refused) return;  // the list is full: nothing recorded, nothing drawn
        // Counted only now: a link made by the record has started both lists afresh, and
        // the file it saved must not end with this text's record.
        set_text_count(s, s.lists.text_count + 1);
        n = s.lists.text_count;
    }
    set_loose_text(s, !recording);
    set_font_ext(s, font);
    set_typed_text(s, static_cast<std::size_t>(n), text);
    set_text_record(s, static_cast<std::size_t>(n), std::string(text_record_length, ' '));
    if (!load_font_or_report(p, s.text.font_ext, FontUse::entry)) {
        // The "X" stays with its blank record, which replays as nothing.
        set_typed_text(s, static_cast<std::size_t>(n), "");
        return;
    }
    place_text(p, n);
}

namespace {

void place_text(Program& p, int n) {
    Session& s = p.session;
    if (!can_fit(s, n)) {
        p.pc.sound.beep();
        return;
    }
    const std::string& text = s.lettering.typed_text[static_cast<std::size_t>(n)];
    run_variable_cursor(p);
    set_text_scale(
        s,
        std::fabs(s.frame.right - s.frame.left) /
            (static_cast<float>(text.size()) * static_cast<float>(s.text.cell_width)),
        std::fabs(s.frame.top - s.frame.bottom) / static_cast<float>(s.text.cell_height));
    hide_frame(p);

    std::string record(text_record_length, ' ');
    if (s.text.font_ext.size() == 1) {
        write_record_field(record, 1, 1, s.text.font_ext);
    } else {
        write_record_field(record, 82, 3, s.text.font_ext);
    }
    const Point origin = deform_point(s, {s.frame.left, s.frame.bottom});
    write_record_field(record, 2, 7, text_record_number(origin.x, 7));
    write_record_field(record, 9, 7, text_record_number(origin.y, 7));
    write_record_field(record, 16, 7, text_record_number(s.text.scale_x, 7));
    write_record_field(record, 23, 7, text_record_number(s.text.scale_y, 7));
    write_record_field(record, 30, longest_text, text);
    write_record_field(record, 70, 3, text_record_number(static_cast<float>(text.size()), 3));
    write_record_field(record, 73, 9, text_record_number(-s.deform.angle, 9));
    // Drawn at the scales as the record holds them, so that a replay draws the same pixels.
    set_text_scale(s, read_record_number(record, 16, 7), read_record_number(record, 23, 7));
    if (!text_fits_the_screen(s, text)) refuse_frame(p);
    set_text_record(s, static_cast<std::size_t>(n), record);

    p.pc.graphics.screen_buffer_move(1);  // the picture without the new text, for Alt-F4
    s.lettering.text_picture.resize(whole_screen_block);
    p.pc.graphics.get_block(0, 0, s.display.x_max, 199, s.lettering.text_picture);
    s.lettering.text_picture_index = n;
    s.lettering.text_picture_record = record;
    const float fitted_x = s.text.scale_x, fitted_y = s.text.scale_y;
    const TextScale drawn = drawn_scale(s);
    set_text_scale(s, drawn.x, drawn.y);
    set_text_placement(s, s.frame.left, s.frame.bottom, 0);
    draw_text(p, text);
    set_text_scale(s, fitted_x, fitted_y);
}

}  // namespace

void replace_text(Program& p) {
    Session& s = p.session;
    const int n = current_text_index(s);
    if (!can_fit(s, n) || s.text.font_file_name.empty()) {
        p.pc.sound.beep();  // no text to place again
        return;
    }
    // Esc puts back the picture and the record exactly as they were.
    std::vector<std::uint8_t> picture(whole_screen_block);
    p.pc.graphics.get_block(0, 0, s.display.x_max, 199, picture);
    const std::string record = s.lists.text_list[static_cast<std::size_t>(n)];

    // The text's own copy, not the shared buffer: a window or a list may have filled that
    // since, and its picture (with a cursor image in it) would come back instead. A text that
    // came from a file has no picture without it: the picture stays as it is.
    if (!s.lettering.text_picture.empty() && s.lettering.text_picture_index == n &&
        s.lettering.text_picture_record == record) {
        p.pc.graphics.put_block(0, 0, s.lettering.text_picture, put_pset);
        show_cursor(p);
    }
    // The text is drawn in the font in memory, so that is the font its record must name.
    set_font_ext(s, record_font(record));
    if (!is_loaded_font(s, s.text.font_ext)) set_font_ext(s, loaded_font_extension(s));
    set_text_scale(s, 1, 1);
    set_text_record(s, static_cast<std::size_t>(n), std::string(text_record_length, ' '));
    try {
        place_text(p, n);
    } catch (const CommandCancelled&) {
        set_text_record(s, static_cast<std::size_t>(n), record);
        // Drawn at the scales as the record holds them, so that a replay draws the same pixels.
        set_text_scale(s, read_record_number(record, 16, 7), read_record_number(record, 23, 7));
        p.pc.graphics.put_block(0, 0, picture, put_pset);
        throw;
    }
}
