// Shift-F8: the one-line menu of the five ways PUT combines the block with the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "frame/frame.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

constexpr int actions = 5;
constexpr int highlight_y = 86;

int highlight_x(int item) {
    return 62 * item + 8;
}

// The bar captured at start-up has two bits a pixel. In 640x200 the menu's words stand at
// the same x as in 320x200, so the bar is the same number of one-bit pixels, each set where
// the captured pixel is not 0: it covers one word and stays inside the window.
std::vector<std::uint8_t> one_bit_highlight(const std::vector<std::uint8_t>& captured) {
    const int width = (captured[0] | captured[1] << 8) / 2;
    const int height = captured[2] | captured[3] << 8;
    const int captured_row = (2 * width + 7) / 8, row = (width + 7) / 8;
    std::vector<std::uint8_t> bar(4 + static_cast<std::size_t>(row * height));
    bar[0] = static_cast<std::uint8_t>(width & 0xFF);
    bar[1] = static_cast<std::uint8_t>(width >> 8);
    bar[2] = captured[2];
    bar[3] = captured[3];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte =
                captured[4 + static_cast<std::size_t>(y * captured_row + x / 4)];
            if ((byte >> (6 - 2 * (x % 4)) & 3) == 0) continue;
            bar[4 + static_cast<std::size_t>(y * row + x / 8)] |=
                static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return bar;
}

constexpr int window_left = 2, window_top = 81, window_right = 313, window_bottom = 105;

void xor_highlight(Program& p, ConstBlockArray bar, int item) {
    p.pc.graphics.put_block(highlight_x(item), highlight_y, bar, put_xor);
}

}  // namespace

void action_menu_command(Program& p) {
    Session& s = p.session;
    // The bar starts on the action in force, so Enter at once never records a change.
    set_action_menu_pos(s, s.block.put_action);
    const std::vector<std::uint8_t> bar = s.display.x_max > 319
                                              ? one_bit_highlight(s.images.menu_highlight)
                                              : s.images.menu_highlight;
    PromptWindow window(p, {window_left, window_top, window_right, window_bottom},
                        WindowStyle::block);
    p.pc.text.locate(12, 2);
    p.pc.text.print_text(s.block.action_menu, true);
    xor_highlight(p, bar, s.block.put_action);
    for (;;) {
        read_command_key(p);
        if (p.pc.text.close_requested()) {
            set_action_menu_pos(s, s.block.put_action);  // left as it was: nothing recorded
            break;
        }
        if (s.keys.key_text == "\r") break;
        if (s.keys.key_text != " ") continue;
        const int previous = s.block.action_menu_pos;
        set_action_menu_pos(s, (s.block.action_menu_pos + 1) % actions);
        xor_highlight(p, bar, previous);
        xor_highlight(p, bar, s.block.action_menu_pos);
    }
    window.close();
    if (s.block.action_menu_pos != s.block.put_action) {
        write_action_record(p, s.block.action_menu_pos);
        set_put_action(s, s.block.action_menu_pos);
    }
    set_key_text(s, "");
}
