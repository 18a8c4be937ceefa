// The deformation transforms between list and screen coordinates, in single precision and
// in the order the steps are written, so that recorded drawings replay where they were made.
#include <cmath>

#include "deform/deform.h"

namespace {

bool bypassed(const Session& s) {
    return s.deform.bypass == 1;
}

// An end past an edge moves along the line onto it: `across` to the edge, `along` to where the
// line meets the edge.
void clip_end(float& across, float& along, bool past, float edge, float along_at_edge) {
    if (!past) return;
    across = edge;
    along = along_at_edge;
}

}  // namespace

// Both directions use it, so that they stay inverses.
float usable_scale(float scale) {
    return scale == 0 ? 1.0f : scale;
}

Point replay_point(const Session& s, Point list) {
    if (bypassed(s)) return list;
    const float sx = usable_scale(s.deform.scale_x);
    const float sy = usable_scale(s.deform.scale_y);
    const float u = (list.x - s.deform.centre_x) * sx + s.deform.translation_x;
    const float v = (list.y - s.deform.centre_y) * sy + s.deform.translation_y;
    return {u * s.deform.replay_cos - v * s.deform.replay_sin + s.deform.centre_x,
            u * s.deform.replay_sin + v * s.deform.replay_cos + s.deform.centre_y};
}

Point deform_point(const Session& s, Point screen) {
    if (bypassed(s)) return screen;
    const float sx = usable_scale(s.deform.scale_x);
    const float sy = usable_scale(s.deform.scale_y);
    const float q_x = screen.x - s.deform.centre_x;
    const float q_y = screen.y - s.deform.centre_y;
    const float u = q_x * s.deform.record_cos - q_y * s.deform.record_sin;
    const float v = q_x * s.deform.record_sin + q_y * s.deform.record_cos;
    return {u / sx - s.deform.translation_x / sx + s.deform.centre_x,
            v / sy - s.deform.translation_y / sy + s.deform.centre_y};
}

void clip_line(const Session& s, float& x0, float& y0, float& x1, float& y1) {
    // Vertical and horizontal segments are left to the drawing service's clamping.
    if (x0 == x1 || y0 == y1) return;
    const auto x_max = static_cast<float>(s.display.x_max);
    const float m = (y0 - y1) / (x0 - x1);
    const float b = y1 - m * x1;           // y at x = 0
    const float x_top = -b / m;            // x at y = 0
    const float x_bottom = (199 - b) / m;  // x at y = 199
    const float y_right = m * x_max + b;   // y at x = x_max
    clip_end(y1, x1, y1 < 0, 0, x_top);
    clip_end(y0, x0, y0 < 0, 0, x_top);
    clip_end(y1, x1, y1 > 199, 199, x_bottom);
    clip_end(y0, x0, y0 > 199, 199, x_bottom);
    clip_end(x1, y1, x1 < 0, 0, b);
    clip_end(x0, y0, x0 < 0, 0, b);
    clip_end(x1, y1, x1 > x_max, x_max, y_right);
    clip_end(x0, y0, x0 > x_max, x_max, y_right);
}

void prepare_rotation(Session& s) {
    s.deform.replay_sin = std::sin(s.deform.angle);
    s.deform.replay_cos = std::cos(s.deform.angle);
    s.deform.record_sin = std::sin(-s.deform.angle);
    s.deform.record_cos = std::cos(-s.deform.angle);
}
