// The framed prompt window drawn over the picture, and putting the picture back afterwards.
#include "files/files.h"
#include "platform/number_text.h"

// Saves the picture under a prompt window, draws the window with its shadow, and puts the picture
// back on closing. The corners and style set here stay in the session, where opening, framing and
// closing read them. Closing goes by window_restore, not window_style, so a caller sets that to
// match the way the window was opened.
void set_window(Program& p, float left, float top, float right, float bottom, int style) {
    Session& s = p.session;
    s.window_left = left;
    s.window_top = top;
    s.window_right = right;
    s.window_bottom = bottom;
    s.window_style = style;
}

void print_at(Program& p, int row, int column, std::string_view text) {
    p.pc.locate(row, column);
    p.pc.print_text(text);
}

void draw_window_frame(Program& p) {
    const Session& s = p.session;
    const int left = to_int(s.window_left), top = to_int(s.window_top);
    const int right = to_int(s.window_right), bottom = to_int(s.window_bottom);
    // The frame stops 5 pixels short of the right and bottom corners and leaves that strip to the
    // shadow: corners 50,20 and 242,176 give a frame from 50,20 to 237,171.
    p.pc.draw_box(left, top, right - 5, bottom - 5, 3);
    p.pc.fill_box(left + 1, top + 1, right - 6, bottom - 6, 0);
}

void open_prompt_window(Program& p) {
    Session& s = p.session;
    const int left = to_int(s.window_left), top = to_int(s.window_top);
    const int right = to_int(s.window_right), bottom = to_int(s.window_bottom);
    if (s.window_style == 2) {
        p.pc.screen_buffer_move(1);
    } else {
        p.pc.get_block(left, top, right, bottom, s.window_block);
    }
    p.pc.fill_box(left + 5, top + 5, right, bottom, 3);  // the shadow
    draw_window_frame(p);
}

void close_prompt_window(Program& p) {
    Session& s = p.session;
    if (s.window_restore == 2) {
        p.pc.screen_buffer_move(0);
    } else {
        p.pc.put_block(to_int(s.window_left), to_int(s.window_top), s.window_block, put_pset);
    }
}
