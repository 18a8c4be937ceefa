// Drawing the variable cursor's frame by inverting the pixels under its four sides; the
// sides are saved first, so taking the frame away leaves no trace.
#include "frame/frame.h"
#include "platform/number_text.h"

namespace {

struct Sides {
    int left, top, right, bottom;
};

Sides shown_sides(const Session& s) {
    return {to_int(s.frame.shown_left), to_int(s.frame.shown_top), to_int(s.frame.shown_right),
            to_int(s.frame.shown_bottom)};
}

// All four sides are taken before any is drawn, so the corners are saved unchanged.
void save_sides(Program& p) {
    Session& s = p.session;
    const Sides f = shown_sides(s);
    p.pc.graphics.get_block(f.left, f.top, f.left, f.bottom, s.frame.left_edge);
    p.pc.graphics.get_block(f.right, f.top, f.right, f.bottom, s.frame.right_edge);
    p.pc.graphics.get_block(f.left, f.top, f.right, f.top, s.frame.top_edge);
    p.pc.graphics.get_block(f.left, f.bottom, f.right, f.bottom, s.frame.bottom_edge);
}

void put_sides(Program& p, int action) {
    Session& s = p.session;
    const Sides f = shown_sides(s);
    p.pc.graphics.put_block(f.left, f.top, s.frame.left_edge, action);
    p.pc.graphics.put_block(f.right, f.top, s.frame.right_edge, action);
    p.pc.graphics.put_block(f.left, f.top, s.frame.top_edge, action);
    p.pc.graphics.put_block(f.left, f.bottom, s.frame.bottom_edge, action);
}

}  // namespace

void show_frame(Program& p) {
    save_sides(p);
    put_sides(p, put_preset);
}

void hide_frame(Program& p) {
    put_sides(p, put_pset);
}

void redraw_frame(Program& p) {
    Session& s = p.session;
    hide_frame(p);
    s.frame.shown_left = s.frame.left;
    s.frame.shown_top = s.frame.top;
    s.frame.shown_right = s.frame.right;
    s.frame.shown_bottom = s.frame.bottom;
    show_frame(p);
}

void set_frame(Session& s, float left, float top, float right, float bottom) {
    s.frame.left = s.frame.shown_left = left;
    s.frame.top = s.frame.shown_top = top;
    s.frame.right = s.frame.shown_right = right;
    s.frame.bottom = s.frame.shown_bottom = bottom;
}

void set_frame_step(Session& s, int step) {
    s.frame.step = step;
}
