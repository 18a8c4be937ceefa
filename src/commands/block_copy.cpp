// Shift-F3 takes the framed block; Shift-F7 places it with the current action.
#include "commands/commands.h"
#include "deform/deform.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

void frame_to_block_rectangle(Session& s) {
    set_frame(s, s.block.left, s.block.top, s.block.right, s.block.bottom);
}

// PUT's reduced frame loop: the frame moves but keeps the block's size. False on Esc.
bool place_frame(Program& p) {
    Session& s = p.session;
    for (;;) {
        const auto [extended, c, scan] = read_command_key(p);
        if (const auto pixel = pointer_pixel(s, s.keys.key_text)) {
            move_whole_frame_to(p, *pixel);
        } else if (extended && is_movement_key(scan)) {
            p.pc.sound.tone(2000, 0.1);  // the reshaping keys only blip here
        } else if (!extended && is_digit_key(c)) {
            move_frame(p, c);
        } else if (!extended && (c == 'L' || c == 'l')) {
            justify_left(p);
        } else if (!extended && (c == 'C' || c == 'c')) {
            justify_centre(p);
        } else if (!extended && (c == 'R' || c == 'r')) {
            justify_right(p);
        } else if (!extended && c == keys::esc) {
            p.pc.sound.tone(1000, 1);
            hide_frame(p);
            return false;
        } else if (!extended && c == keys::enter) {
            hide_frame(p);
            return true;
        } else if (extended && scan == keys::ctrl_left) {
            set_frame_step(s, 1);
            p.pc.sound.play_tune("L30GC");
        } else if (extended && scan == keys::ctrl_right) {
            set_frame_step(s, 10);
            p.pc.sound.play_tune("L30CG");
        }
    }
}

// The block at the frame's top-left corner, then its "T" record.
void put_and_record(Program& p) {
    Session& s = p.session;
    p.pc.graphics.put_block(to_int(s.frame.left), to_int(s.frame.top), s.block.copy_block,
                            s.block.put_action);
    const Point at = deform_point(s, {s.frame.left, s.frame.top});
    write_put_record(p, at);
}

}  // namespace

void get_command(Program& p) {
    Session& s = p.session;
    run_variable_cursor(p);
    hide_frame(p);
    take_block(p, to_int(s.frame.left), to_int(s.frame.top), to_int(s.frame.right),
               to_int(s.frame.bottom));
    s.block.right = s.frame.right;
    s.block.top = s.frame.top;
    s.block.left = s.frame.left;
    s.block.bottom = s.frame.bottom;
    p.pc.sound.tone(1000, 1);
    show_cursor(p);
    write_rectangle_record(p, RectangleRecord::get, {s.frame.left, s.frame.top},
                           {s.frame.right, s.frame.bottom});
}

void put_command(Program& p) {
    Session& s = p.session;
    show_cursor(p);
    set_frame_step(s, 10);
    frame_to_block_rectangle(s);
    try {
        show_frame(p);
        if (place_frame(p)) put_and_record(p);
    } catch (const Fault&) {
        p.pc.sound.beep();  // the block does not fit there, or none was taken
    }
    show_cursor(p);
}
