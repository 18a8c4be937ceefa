// The geometry both readers share: the fit to the screen and the flattening of curves.
#include "import/line_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

bool Affine::keeps_axes() const {
    const double scale = std::max({std::fabs(a), std::fabs(d), 1e-300});
    return std::fabs(b) < 1e-9 * scale && std::fabs(c) < 1e-9 * scale;
}

Affine fit_canvas(double left, double top, double width, double height, int screen_width) {
    // As seen the screen is 4 x 3; its pixels are screen_width x 200 of that.
    const double seen = std::min(4 / width, 3 / height);
    const double off_x = (4 - width * seen) / 2, off_y = (3 - height * seen) / 2;
    const double to_x = screen_width / 4.0, to_y = 200 / 3.0;
    return {
        seen * to_x, 0, 0, seen * to_y, (off_x - left * seen) * to_x, (off_y - top * seen) * to_y};
}

void flatten_arc(const Affine& m, ArtPoint centre, double rx, double ry, double rotation,
                 double from, double sweep, double tolerance, std::vector<ArtPoint>& out) {
    // The radius as drawn decides the step: a chord of angle t strays r (1 - cos t/2).
    const double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const double r = std::max({std::fabs(rx), std::fabs(ry), 1e-9}) * std::max(scale, 1e-9);
    const double step = r > tolerance ? 2 * std::acos(1 - tolerance / r) : std::numbers::pi / 2;
    // Clamped as a double: a radius far past the screen makes the step 0 and the count infinite.
    const double steps = std::ceil(std::fabs(sweep) / step);
    const int n = std::isnan(steps) ? 1 : static_cast<int>(std::clamp(steps, 1.0, 100000.0));
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    for (int k = 1; k <= n; ++k) {
        const double t = from + sweep * k / n;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        out.push_back(m({centre.x + cr * x - sr * y, centre.y + sr * x + cr * y}));
    }
}

namespace {

double distance_to_line(ArtPoint p, ArtPoint a, ArtPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

void subdivide(ArtPoint p0, ArtPoint p1, ArtPoint p2, ArtPoint p3, double tolerance, int depth,
               std::vector<ArtPoint>& out) {
    if (depth >= 18 ||
        std::max(distance_to_line(p1, p0, p3), distance_to_line(p2, p0, p3)) <= tolerance) {
        out.push_back(p3);
        return;
    }
    const auto mid = [](ArtPoint a, ArtPoint b) {
        return ArtPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const ArtPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
    const ArtPoint ab = mid(a, b), bc = mid(b, c), centre = mid(ab, bc);
    subdivide(p0, a, ab, centre, tolerance, depth + 1, out);
    subdivide(centre, bc, c, p3, tolerance, depth + 1, out);
}

}  // namespace

void flatten_cubic(ArtPoint p0, ArtPoint p1, ArtPoint p2, ArtPoint p3, double tolerance,
                   std::vector<ArtPoint>& out) {
    // A curve's points never stray from its chord by more than its control points do.
    subdivide(p0, p1, p2, p3, tolerance, 0, out);
}
