// The graphics cursor: movement within the bounds, home, the reference point and the read-out
// switch.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "commands/commands.h"
#include "deform/deform.h"
#include "platform/keys.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

constexpr float bottom_bound = 195;
constexpr float top_bound = 2;
constexpr float left_bound = 3;
constexpr float deformed_limit = 999;

float right_bound(const Session& s) {
    return static_cast<float>(s.display.x_max - 2);
}

void bound_tone(Program& p) {
    p.pc.sound.tone(300, 2);
}

struct Step {
    float dx = 0, dy = 0;
};

// The movement keys, each with the digit on it, and their direction in units of the step.
constexpr struct {
    int key;
    char digit;
    Step direction;
} movement_keys[] = {{keys::home, '7', {-1, -1}},   {keys::up, '8', {0, -1}},
                     {keys::page_up, '9', {1, -1}}, {keys::left, '4', {-1, 0}},
                     {keys::right, '6', {1, 0}},    {keys::end, '1', {-1, 1}},
                     {keys::down, '2', {0, 1}},     {keys::page_down, '3', {1, 1}}};

// Direction of a movement key; none for "5", keypad -, keypad 5 and keypad +.
Step direction(int key) {
    if (key == '0' || (key >= ':' && key <= '?')) key = '1';  // they move as "1"
    for (const auto& movement : movement_keys)
        if (key == movement.key || key == movement.digit) return movement.direction;
    return {};
}

// How far the deformed position of (x, y) lies beyond the recordable range on one side:
// positive when beyond. `on_x` picks the coordinate, `sign` the side (+1 above, -1 below).
float deformed_excess(Program& p, float x, float y, bool on_x, float sign) {
    const Point deformed = deform_point(p.session, {x, y});
    return sign * (on_x ? deformed.x : deformed.y) - deformed_limit;
}

// While deformation is in force, pulls the cursor back one pixel at a time (each with the
// 600 Hz tone) until its deformed position is recordable again. The step goes against `sign`
// where that brings the deformed coordinate back, else the other way (a negative scale, half
// a turn). Where no run of steps within the cursor bounds gets there (a quarter turn, where
// the screen coordinate hardly moves the deformed one), the guard leaves the position alone:
// so it always ends, and never sweeps the cursor across the screen.
void deformation_guard(Program& p, float& x, float& y, bool on_x, float sign) {
    Session& s = p.session;
    if (s.deform.bypass != 0) return;
    float& coordinate = on_x ? x : y;
    const float start = coordinate;
    const float low = on_x ? left_bound : top_bound;
    const float high = on_x ? right_bound(s) : bottom_bound;
    const float start_excess = deformed_excess(p, x, y, on_x, sign);
    if (start_excess <= 0) return;
    for (const float step : {-sign, sign}) {
        float excess = start_excess;
        int steps = 0;
        coordinate = start;
        while (excess > 0) {
            coordinate += step;
            if (coordinate < low || coordinate > high) break;
            const float next = deformed_excess(p, x, y, on_x, sign);
            if (next >= excess) break;
            excess = next;
            ++steps;
        }
        if (excess <= 0) {
            for (int i = 0; i < steps; ++i) p.pc.sound.tone(600, 1);
            return;
        }
    }
    coordinate = start;
}

}  // namespace

void move_cursor(Program& p, int key, int step) {
    Session& s = p.session;
    const Step d = direction(key);
    float x = s.cursor.x + d.dx * static_cast<float>(step);
    float y = s.cursor.y + d.dy * static_cast<float>(step);

    // The three keys of the range that move nothing only check the lower bounds.
    const bool lower_only =
        key == keys::keypad_minus || key == keys::keypad_5 || key == keys::keypad_plus;
    if (!lower_only) {
        if (x > right_bound(s)) {
            x = right_bound(s);
            bound_tone(p);
        }
        deformation_guard(p, x, y, true, 1);
        if (x < left_bound) {
            x = left_bound;
            bound_tone(p);
        }
        deformation_guard(p, x, y, false, 1);
    }
    if (y > bottom_bound) {
        y = bottom_bound;
        bound_tone(p);
    }
    deformation_guard(p, x, y, true, -1);
    if (y < top_bound) {
        y = top_bound;
        bound_tone(p);
    }
    deformation_guard(p, x, y, false, -1);

    xor_cursor_at(p, s.cursor.shown_x, s.cursor.shown_y);
    set_cursor(s, x, y);
    xor_cursor_at(p, x, y);
    set_cursor_shown(s, x, y);
    show_coordinates(p);
}

void move_cursor_to(Program& p, PointerPoint pixel) {
    const Session& s = p.session;
    const int x = std::clamp(pixel.x, static_cast<int>(left_bound), to_int(right_bound(s)));
    const int y = std::clamp(pixel.y, static_cast<int>(top_bound), static_cast<int>(bottom_bound));
    // Counted once: a deformation guard that holds the cursor back cannot make this run on.
    const int across = x - to_int(s.cursor.x), down = y - to_int(s.cursor.y);
    const auto steps = [&](int distance, int forward, int back) {
        const int key = distance > 0 ? forward : back;
        for (int i = 0; i < std::abs(distance) / 10; ++i) move_cursor(p, key, 10);
        for (int i = 0; i < std::abs(distance) % 10; ++i) move_cursor(p, key, 1);
    };
    steps(across, keys::right, keys::left);
    steps(down, keys::down, keys::up);
}

void home_cursor(Program& p) {
    Session& s = p.session;
    xor_cursor_at(p, s.cursor.shown_x, s.cursor.shown_y);
    set_cursor(s, home_column(s), 100);
    show_cursor(p);
    set_cursor_shown(s, s.cursor.x, s.cursor.y);
    show_coordinates(p);
}

void set_reference_point(Program& p) {
    Session& s = p.session;
    set_reference(s, s.cursor.x, s.cursor.y);
    show_cursor(p);
    p.pc.graphics.plot(to_int(s.cursor.x), to_int(s.cursor.y), s.display.colour);
    show_cursor(p);
    write_plot_record(p, {s.cursor.x, s.cursor.y});
}

void toggle_coordinates(Program& p) {
    Session& s = p.session;
    if (s.cursor.coordinate_display) {
        s.cursor.coordinate_display = false;
        home_cursor(p);
        p.pc.text.locate(1, 1);
        p.pc.text.print_text(std::string(15, ' '));
    } else {
        s.cursor.coordinate_display = true;
    }
    show_coordinates(p);
}
