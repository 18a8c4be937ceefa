// The framed prompt window drawn over the picture, and putting the picture back afterwards.
#include <algorithm>
#include <exception>

#include "screen/screen.h"

PromptWindow::PromptWindow(Program& p, WindowRect rect, WindowStyle style)
    : p_(p), rect_(rect), style_(style), exceptions_at_open_(std::uncaught_exceptions()) {
    // input_in_window() later takes the right edge from this shared record, so it describes the
    // window opened last.
    WindowState& w = p.session.window;
    w.left = rect.left;
    w.top = rect.top;
    w.right = rect.right;
    w.bottom = rect.bottom;
    w.style = static_cast<int>(style);
    // The picture has to be kept before clear() draws over it.
    if (style == WindowStyle::whole_screen) {
        p.pc.graphics.screen_buffer_move(1);
    } else {
        p.pc.graphics.get_block(rect.left, rect.top, rect.right, rect.bottom, w.block);
    }
    clear();
}

PromptWindow::~PromptWindow() {
    // Comparing with the count at opening, not with zero, lets a window made while an exception is
    // already unwinding still close normally.
    if (std::uncaught_exceptions() == exceptions_at_open_) close();
}

void PromptWindow::close() {
    if (!open_) return;
    // Cleared first, so that the destructor after an explicit close() doesn't put the old picture
    // back over later drawing.
    open_ = false;
    if (style_ == WindowStyle::whole_screen) {
        p_.pc.graphics.screen_buffer_move(0);
    } else {
        p_.pc.graphics.put_block(rect_.left, rect_.top, p_.session.window.block, put_pset);
    }
}

void PromptWindow::clear() {
    // The shadow goes first: the frame then covers all of it but the 5-pixel strips at the right
    // and bottom.
    p_.pc.graphics.fill_box(rect_.left + 5, rect_.top + 5, rect_.right, rect_.bottom,
                            3);  // the shadow
    draw_window_frame(p_, rect_);
}

void draw_window_frame(Program& p, WindowRect rect) {
    p.pc.graphics.draw_box(rect.left, rect.top, rect.right - 5, rect.bottom - 5, 3);
    p.pc.graphics.fill_box(rect.left + 1, rect.top + 1, rect.right - 6, rect.bottom - 6, 0);
}

void print_at(Program& p, int row, int column, std::string_view text) {
    p.pc.text.locate(row, column);
    p.pc.text.print_text(text);
}

void print_lines(Program& p, std::initializer_list<DialogLine> lines) {
    for (const DialogLine& line : lines) print_at(p, line.row, line.column, line.text);
}

std::size_t answer_room(const Program& p, std::string_view prompt, InputKind kind,
                        int last_column) {
    const std::size_t question = kind == InputKind::whole_line ? 0 : 2;  // "? "
    const std::size_t first =
        static_cast<std::size_t>(p.pc.text.text_column()) + prompt.size() + question;
    // A negative column becomes 0 before the cast, which would otherwise wrap it to a huge
    // unsigned value.
    const std::size_t last = static_cast<std::size_t>(std::max(last_column, 0));
    // Both end columns count: from column 10, "File name" and "? " put the first at 21, so a last
    // column of 31 leaves 11.
    return first > last ? 0 : last - first + 1;
}

std::string input_in_window(Program& p, std::string_view prompt, InputKind kind,
                            std::optional<std::size_t> longest) {
    // The last text column wholly inside the frame: the inside ends 6 pixels short of the
    // window's right edge (5 of them the shadow), and a column is 8 pixels wide.
    const int last_column = (p.session.window.right - 5) / 8;
    const std::size_t room = answer_room(p, prompt, kind, last_column);
    // Scrolling is needed only when `longest` exceeds the room; otherwise the room itself is the
    // limit.
    if (!longest || *longest <= room) return p.pc.text.input_line(prompt, kind, room);
    return p.pc.text.input_line(prompt, kind, longest, room);
}

WindowRect file_window(int right) {
    return {59, 82, right, 119};
}

// The window must already be open, since the answer's room comes from its recorded right edge.
// Text rows 12 and 14 are fixed to suit the rectangle of file_window().
std::string ask_file_name(Program& p, const char* title) {
    p.pc.text.locate(12, 14);
    p.pc.text.print_text(title);
    p.pc.text.locate(14, 10);
    return input_in_window(p, "File name", InputKind::text_item);
}
