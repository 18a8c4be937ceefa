// The variable cursor's key loop: move and reshape the frame until Enter, or cancel with Esc.
#include <string>
#include <utility>

#include "frame/frame.h"
#include "platform/keys.h"
#include "screen/screen.h"

namespace {

bool is_letter(int c, char upper) {
    return c == upper || c == upper + ('a' - 'A');
}

// Esc: the frame goes, the cursor comes back, and the calling command ends unfinished.
[[noreturn]] void cancel(Program& p) {
    p.pc.sound.tone(1000, 1);
    hide_frame(p);
    show_cursor(p);
    throw CommandCancelled{};
}

}  // namespace

CommandKey read_command_key(Program& p) {
    Session& s = p.session;
    do {
        s.keys.key_text = p.pc.text.read_key();
    } while (s.keys.key_text.empty());
    // A pointer key is no character and no extended key: loops that do not look for it pass
    // over it.
    if (pointer_point(s.keys.key_text)) {
        s.keys.key_char = s.keys.key_scan = 0;
        return {false, 0, 0};
    }
    s.keys.key_char = static_cast<unsigned char>(s.keys.key_text.front());
    s.keys.key_scan = static_cast<unsigned char>(s.keys.key_text.back());
    return {s.keys.key_text.size() == 2, s.keys.key_char, s.keys.key_scan};
}

void run_variable_cursor(Program& p) {
    Session& s = p.session;
    show_cursor(p);
    show_frame(p);
    s.frame.step = 10;
    for (;;) {
        const auto [extended, c, scan] = read_command_key(p);
        if (const auto pixel = pointer_pixel(s, s.keys.key_text)) {
            move_frame_corner_to(p, *pixel);
        } else if (extended && is_movement_key(scan)) {
            move_frame(p, scan);
        } else if (!extended && c >= '1' && c <= '9') {
            move_frame(p, c);
        } else if (!extended && is_letter(c, 'S')) {
            square_frame(p);
        } else if (!extended && is_letter(c, 'L')) {
            justify_left(p);
        } else if (!extended && is_letter(c, 'C')) {
            justify_centre(p);
        } else if (!extended && is_letter(c, 'R')) {
            justify_right(p);
        } else if (!extended && is_letter(c, 'N')) {
            text_size_frame(p);
        } else if (!extended && c == keys::esc) {
            cancel(p);
        } else if (!extended && c == keys::enter) {
            return;
        } else if (extended && scan == keys::ctrl_left) {  // fine steps
            s.frame.step = 1;
            p.pc.sound.play_tune("L30C");
        } else if (extended && scan == keys::ctrl_right) {  // coarse steps
            s.frame.step = 10;
            p.pc.sound.play_tune("L30b");
        }
    }
}

void set_key_text(Session& s, std::string text) {
    s.keys.key_text = std::move(text);
}
