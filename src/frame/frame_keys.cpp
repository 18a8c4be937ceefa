// The keys that move and reshape the variable cursor's frame: arrows, digits, S, L, C, R, N.
#include <algorithm>
#include <cmath>

#include "frame/frame.h"
#include "platform/keys.h"
#include "text/text.h"

namespace {

constexpr float min_side = 2;   // the smallest coordinate of any side
constexpr float max_row = 195;  // the largest y of the top and bottom sides

void edge_tone(Program& p) {
    p.pc.sound.tone(300, 2);
}

// Holds a side at its limit, with the edge tone when it had to be moved.
void hold_below(Program& p, float& side, float limit) {
    if (side > limit) {
        side = limit;
        edge_tone(p);
    }
}

void hold_above(Program& p, float& side, float limit) {
    if (side < limit) {
        side = limit;
        edge_tone(p);
    }
}

// Pushes a side outward pixel by pixel behind one moved across it, a short tick for each.
void push_behind(Program& p, float& side, float other) {
    while (side < other) {
        side += 1;
        p.pc.sound.tone(200, 1);
    }
}

// The largest x of the screen, as a frame side holds it.
float right_edge(const Session& s) {
    return static_cast<float>(s.display.x_max);
}

void enforce_limits(Program& p) {
    Session& s = p.session;
    hold_below(p, s.frame.left, right_edge(s) - 2);
    hold_above(p, s.frame.left, min_side);
    hold_below(p, s.frame.bottom, max_row);
    hold_above(p, s.frame.bottom, min_side);
    hold_below(p, s.frame.right, right_edge(s));
    hold_above(p, s.frame.right, min_side);
    hold_below(p, s.frame.top, max_row);
    hold_above(p, s.frame.top, min_side);
    push_behind(p, s.frame.right, s.frame.left);
    push_behind(p, s.frame.bottom, s.frame.top);
}

// L, C, R and N leave the keypad delivering digits, which move the whole frame.
void redraw_with_num_lock(Program& p) {
    redraw_frame(p);
    p.pc.text.set_num_lock();
}

// The sides a movement key moves by a step, and which way: the cursor keys move the corner at
// the top right, the digits the whole frame.
struct FrameMove {
    int key;
    float FrameState::*side;
    float FrameState::*opposite;  // nullptr: the side alone
    float sign;
};
constexpr FrameMove frame_moves[] = {
    {keys::up, &FrameState::top, nullptr, -1},
    {keys::down, &FrameState::top, nullptr, 1},
    {keys::left, &FrameState::right, nullptr, -1},
    {keys::right, &FrameState::right, nullptr, 1},
    {'8', &FrameState::top, &FrameState::bottom, -1},
    {'2', &FrameState::top, &FrameState::bottom, 1},
    {'4', &FrameState::left, &FrameState::right, -1},
    {'6', &FrameState::left, &FrameState::right, 1},
};

}  // namespace

void move_frame(Program& p, int key) {
    Session& s = p.session;
    const auto step = static_cast<float>(s.frame.step);
    for (const FrameMove& move : frame_moves) {
        if (move.key != key) continue;
        s.frame.*move.side += move.sign * step;
        if (move.opposite != nullptr) s.frame.*move.opposite += move.sign * step;
    }
    enforce_limits(p);
    redraw_frame(p);
}

void move_frame_corner_to(Program& p, PointerPoint pixel) {
    Session& s = p.session;
    s.frame.top = static_cast<float>(pixel.y);
    s.frame.right = static_cast<float>(pixel.x);
    enforce_limits(p);
    redraw_frame(p);
}

void move_whole_frame_to(Program& p, PointerPoint pixel) {
    Session& s = p.session;
    const float across = std::clamp(static_cast<float>(pixel.x) - s.frame.left,
                                    min_side - s.frame.left, right_edge(s) - s.frame.right);
    const float down = std::clamp(static_cast<float>(pixel.y) - s.frame.top, min_side - s.frame.top,
                                  max_row - s.frame.bottom);
    s.frame.left += across;
    s.frame.right += across;
    s.frame.top += down;
    s.frame.bottom += down;
    redraw_frame(p);
}

void square_frame(Program& p) {
    Session& s = p.session;
    // The height that looks as tall as the width on a 4:3 screen.
    const float ratio = s.display.mode == 1 ? 5.0f / 6.0f : 5.0f / 12.0f;
    const float new_top = s.frame.bottom - (s.frame.right - s.frame.left) * ratio;
    if (new_top < min_side) {
        p.pc.sound.beep();
        return;
    }
    s.frame.top = new_top;
    redraw_frame(p);
}

void justify_left(Program& p) {
    Session& s = p.session;
    s.frame.right = s.frame.right - s.frame.left + 2;
    s.frame.left = 2;
    redraw_with_num_lock(p);
}

void justify_centre(Program& p) {
    Session& s = p.session;
    const float half = (s.frame.right - s.frame.left) * 0.5f;
    const float centre = std::floor(right_edge(s) * 0.5f);
    s.frame.left = std::fabs(centre - half);
    s.frame.right = std::fabs(centre + half);
    redraw_with_num_lock(p);
}

void justify_right(Program& p) {
    Session& s = p.session;
    const float shift = right_edge(s) - 2 - s.frame.right;
    s.frame.right = right_edge(s) - 2;
    s.frame.left = s.frame.left + shift;
    redraw_with_num_lock(p);
}

void text_size_frame(Program& p) {
    Session& s = p.session;
    float characters = 0, cell_width = 0, cell_height = 0;
    if (!current_text_size(p, characters, cell_width, cell_height)) {
        characters = cell_width = cell_height = 0;
    }
    float n = characters;
    while (n > 0 && n * cell_width > right_edge(s)) n -= 1;
    s.frame.left = 2;
    s.frame.right = 2 + n * cell_width;
    s.frame.bottom = 100;
    s.frame.top = 100 - cell_height;
    redraw_with_num_lock(p);
}
