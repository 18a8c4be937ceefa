// Shift-F8: the one-line menu of the five ways PUT combines the block with the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "frame/frame.h"
#include "platform/number_text.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

constexpr int actions = 5;
constexpr int highlight_y = 86;

int highlight_x(int item) { return 62 * item + 8; }

void xor_highlight(Program& p, int item) {
    p.pc.put_block(highlight_x(item), highlight_y, p.session.menu_highlight, put_xor);
}

// In 640x200 the highlight shows twice as wide and the last items' bars reach past the
// window's right side, where closing the window puts nothing back: that strip is kept here.
constexpr int window_left = 2, window_top = 81, window_right = 313, window_bottom = 105;

struct RightOfWindow {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(80 * 25 + 4);
    bool kept = false;
};

RightOfWindow keep_right_of_window(Program& p) {
    RightOfWindow strip;
    const int x_max = to_int(p.session.x_max);
    if (x_max <= window_right) return strip;
    p.pc.get_block(window_right + 1, window_top, x_max, window_bottom, strip.pixels);
    strip.kept = true;
    return strip;
}

void put_back(Program& p, const RightOfWindow& strip) {
    if (strip.kept) p.pc.put_block(window_right + 1, window_top, strip.pixels, put_pset);
}

}  // namespace

void action_menu_command(Program& p) {
    Session& s = p.session;
    // The bar starts on the action in force, so Enter at once never records a change.
    s.action_menu_pos = s.put_action;
    const RightOfWindow strip = keep_right_of_window(p);
    set_window(p, window_left, window_top, window_right, window_bottom, 1);
    open_prompt_window(p);
    p.pc.locate(12, 2);
    p.pc.print_text(s.action_menu, true);
    xor_highlight(p, s.put_action);
    for (;;) {
        read_command_key(p);
        if (p.pc.close_requested()) {
            s.action_menu_pos = s.put_action;  // left as it was: nothing recorded
            break;
        }
        if (s.key_text == "\r") break;
        if (s.key_text != " ") continue;
        const int previous = s.action_menu_pos;
        s.action_menu_pos = (s.action_menu_pos + 1) % actions;
        xor_highlight(p, previous);
        xor_highlight(p, s.action_menu_pos);
    }
    s.window_restore = 1;
    close_prompt_window(p);
    put_back(p, strip);
    if (s.action_menu_pos != s.put_action) {
        s.record_letter = "A" + std::to_string(s.action_menu_pos);
        s.record_reserve = 2;
        record_command(p);
        s.put_action = s.action_menu_pos;
        s.record_reserve = 0;
    }
    s.key_text.clear();
}
