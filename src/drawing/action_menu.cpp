// Shift-F8: the one-line menu of the five ways PUT combines the block with the screen.
#include <string>

#include "drawing/drawing.h"
#include "files/files.h"
#include "frame/frame.h"
#include "vector/vector.h"

namespace {

constexpr int actions = 5;
constexpr int highlight_y = 86;

int highlight_x(int item) { return 62 * item + 8; }

void xor_highlight(Program& p, int item) {
    p.pc.put_block(highlight_x(item), highlight_y, p.session.menu_highlight, put_xor);
}

}  // namespace

void action_menu_command(Program& p) {
    Session& s = p.session;
    // The bar starts on the action in force, so Enter at once never records a change.
    s.action_menu_pos = s.put_action;
    set_window(p, 2, 81, 313, 105, 1);
    open_prompt_window(p);
    p.pc.locate(12, 2);
    p.pc.print_text(s.action_menu, true);
    xor_highlight(p, s.put_action);
    for (;;) {
        read_command_key(p);
        if (s.key_text == "\r") break;
        if (s.key_text != " ") continue;
        const int previous = s.action_menu_pos;
        s.action_menu_pos = (s.action_menu_pos + 1) % actions;
        xor_highlight(p, previous);
        xor_highlight(p, s.action_menu_pos);
    }
    s.window_restore = 1;
    close_prompt_window(p);
    if (s.action_menu_pos != s.put_action) {
        s.record_letter = "A" + std::to_string(s.action_menu_pos);
        s.record_reserve = 2;
        record_command(p);
        s.put_action = s.action_menu_pos;
        s.record_reserve = 0;
    }
    s.key_text.clear();
}
