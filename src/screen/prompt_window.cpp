// The framed prompt window drawn over the picture, and putting the picture back afterwards.
#include <algorithm>

#include "platform/number_text.h"
#include "screen/screen.h"

void set_window(Program& p, float left, float top, float right, float bottom, int style) {
    Session& s = p.session;
    s.window.left = left;
    s.window.top = top;
    s.window.right = right;
    s.window.bottom = bottom;
    s.window.style = style;
}

void print_at(Program& p, int row, int column, std::string_view text) {
    p.pc.locate(row, column);
    p.pc.print_text(text);
}

std::size_t answer_room(const Program& p, std::string_view prompt, InputKind kind, int last_column) {
    const std::size_t question = kind == InputKind::whole_line ? 0 : 2;  // "? "
    const std::size_t first = static_cast<std::size_t>(p.pc.text_column()) + prompt.size() + question;
    const std::size_t last = static_cast<std::size_t>(std::max(last_column, 0));
    return first > last ? 0 : last - first + 1;
}

std::string input_in_window(Program& p, std::string_view prompt, InputKind kind,
                            std::optional<std::size_t> longest) {
    // The last text column wholly inside the frame: the inside ends 6 pixels short of the
    // window's right edge (5 of them the shadow), and a column is 8 pixels wide.
    const int last_column = (to_int(p.session.window.right) - 5) / 8;
    const std::size_t room = answer_room(p, prompt, kind, last_column);
    if (!longest || *longest <= room) return p.pc.input_line(prompt, kind, room);
    return p.pc.input_line(prompt, kind, longest, room);
}

std::string ask_file_name(Program& p, float window_right, const char* title) {
    set_window(p, 59, 82, window_right, 119, 1);
    open_prompt_window(p);
    p.pc.locate(12, 14);
    p.pc.print_text(title);
    p.pc.locate(14, 10);
    return input_in_window(p, "File name", InputKind::text_item);
}

void draw_window_frame(Program& p) {
    const Session& s = p.session;
    const int left = to_int(s.window.left), top = to_int(s.window.top);
    const int right = to_int(s.window.right), bottom = to_int(s.window.bottom);
    p.pc.draw_box(left, top, right - 5, bottom - 5, 3);
    p.pc.fill_box(left + 1, top + 1, right - 6, bottom - 6, 0);
}

void open_prompt_window(Program& p) {
    Session& s = p.session;
    const int left = to_int(s.window.left), top = to_int(s.window.top);
    const int right = to_int(s.window.right), bottom = to_int(s.window.bottom);
    if (s.window.style == 2) {
        p.pc.screen_buffer_move(1);
    } else {
        p.pc.get_block(left, top, right, bottom, s.window.block);
    }
    p.pc.fill_box(left + 5, top + 5, right, bottom, 3);  // the shadow
    draw_window_frame(p);
}

void close_prompt_window(Program& p) {
    Session& s = p.session;
    if (s.window.restore == 2) {
        p.pc.screen_buffer_move(0);
    } else {
        p.pc.put_block(to_int(s.window.left), to_int(s.window.top), s.window.block, put_pset);
    }
}
