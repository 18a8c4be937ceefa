// HP-GL: plotter units with y upwards, the picture 4:3 (240 x 180 mm). Pens only add ink, so
// whatever a later area (a fill, a put, a delete, text) or a stroke in the paper's colour
// covers is left out: strokes are cut where such a step changed the pixel under them, and
// areas are hatched, one stroke per pixel row, over the pixels of theirs that stay visible.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/exporters.h"

namespace {

constexpr double plot_width = 9600;  // plotter units (40 a millimetre)
constexpr double plot_height = 7200;

bool is_area(PrimitiveKind kind) {
    return kind == PrimitiveKind::filled_box || kind == PrimitiveKind::flood_fill ||
           kind == PrimitiveKind::block || kind == PrimitiveKind::characters ||
           kind == PrimitiveKind::clear || kind == PrimitiveKind::image;
}

struct Polyline {
    int pen;
    std::vector<std::pair<double, double>> points;  // screen coordinates, pixel centres at .5
};

class Plot {
public:
    explicit Plot(const DrawingTrace& trace)
        : width_(trace.width()), unit_x_(plot_width / width_), unit_y_(plot_height / 200) {
        const std::size_t pixels = static_cast<std::size_t>(width_ * 200);
        final_.resize(pixels);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < width_; ++x) final_[index(x, y)] = static_cast<std::uint8_t>(trace.pixel(x, y));
        last_change_.assign(pixels, -1);
        covered_after_.assign(pixels, -1);
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const TracedStep& step = trace.steps[i];
            const bool covers = is_area(step.primitive.kind) || step.primitive.colour == 0;
            for (const PixelChange& p : step.changed) {
                const std::size_t at = index(p.x, p.y);
                last_change_[at] = static_cast<int>(i);
                if (covers) covered_after_[at] = static_cast<int>(i);
            }
        }
        pens_.resize(4);
        for (std::size_t i = 0; i < trace.steps.size(); ++i) add_step(trace.steps[i], static_cast<int>(i));
    }

    std::string text() const {
        std::string out = "IN;IP0,0," + std::to_string(static_cast<int>(plot_width)) + "," +
                          std::to_string(static_cast<int>(plot_height)) + ";";
        for (int pen = 1; pen < 4; ++pen) {
            const std::string& strokes = pens_[static_cast<std::size_t>(pen)];
            if (strokes.empty()) continue;
            out += "\nSP" + std::to_string(pen) + ";\n" + strokes;
        }
        out += "\nPU;SP0;\n";
        return out;
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    bool covered(int x, int y, int step) const { return covered_after_[index(x, y)] > step; }

    // The stroke's ideal path and the pixels the raster chose differ by up to a pixel: a point
    // of the path shows while its pixel is not covered (a later area, or a later stroke in the
    // paper's colour, changed it) and a pixel of its colour that nothing covered lies beside it.
    bool hidden(double x, double y, int colour, int step) const {
        const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        if (px < 0 || py < 0 || px >= width_ || py >= 200 || covered(px, py, step)) return true;
        for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, 199); ++ny)
            for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, width_ - 1); ++nx)
                if (final_[index(nx, ny)] == colour && !covered(nx, ny, step)) return false;
        return true;
    }

    std::string at(double x, double y) const {
        const long px = std::lround(x * unit_x_), py = std::lround((200 - y) * unit_y_);
        return std::to_string(px) + "," + std::to_string(py);
    }

    void stroke(int pen, const std::vector<std::pair<double, double>>& points) {
        std::string& out = pens_[static_cast<std::size_t>(pen)];
        out += "PU" + at(points.front().first, points.front().second) + ";PD";
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (i > 1) out += ",";
            out += at(points[i].first, points[i].second);
        }
        out += ";\n";
    }

    // The stroke along the points, cut where it passes over covered pixels.
    void visible_strokes(const Polyline& line, int step) {
        std::vector<std::pair<double, double>> run;
        const auto finish = [&] {
            if (run.empty()) return;
            // A single visible spot still leaves a dot: a stroke across its pixel.
            if (run.size() == 1) run = {{run[0].first - 0.25, run[0].second}, {run[0].first + 0.25, run[0].second}};
            stroke(line.pen, run);
            run.clear();
        };
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const auto [x0, y0] = line.points[i];
            const auto [x1, y1] = i + 1 < line.points.size() ? line.points[i + 1] : line.points[i];
            const int samples = std::max(1, static_cast<int>(std::ceil(4 * std::hypot(x1 - x0, y1 - y0))));
            const int last = i + 1 < line.points.size() ? samples - 1 : 0;
            for (int k = 0; k <= last; ++k) {
                const double x = x0 + (x1 - x0) * k / samples, y = y0 + (y1 - y0) * k / samples;
                if (hidden(x, y, line.pen, step)) {
                    finish();
                    continue;
                }
                // The run keeps its first point, each corner and its latest point.
                if (run.size() >= 2 && k != 0) run.back() = {x, y};
                else run.emplace_back(x, y);
            }
        }
        finish();
    }

    void hatch(const TracedStep& step, int index_of_step) {
        // Rows of the step's own pixels that nothing later changed, run by run.
        std::vector<PixelChange> kept;
        for (const PixelChange& p : step.changed)
            if (p.value != 0 && last_change_[index(p.x, p.y)] == index_of_step) kept.push_back(p);
        std::sort(kept.begin(), kept.end(), [](const PixelChange& a, const PixelChange& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        for (std::size_t i = 0; i < kept.size();) {
            std::size_t end = i + 1;
            while (end < kept.size() && kept[end].y == kept[i].y && kept[end].value == kept[i].value &&
                   kept[end].x == kept[end - 1].x + 1)
                ++end;
            const double y = kept[i].y + 0.5;
            stroke(kept[i].value, {{kept[i].x + 0.25, y}, {kept[end - 1].x + 0.75, y}});
            i = end;
        }
    }

    void add_step(const TracedStep& step, int i) {
        const DrawnPrimitive& d = step.primitive;
        if (is_area(d.kind)) {
            hatch(step, i);
            return;
        }
        if (d.colour == 0) return;  // the paper's colour
        Polyline line{d.colour, {}};
        const auto c = [](int v) { return v + 0.5; };
        switch (d.kind) {
            case PrimitiveKind::line:
            case PrimitiveKind::point:
                line.points = {{c(d.x1), c(d.y1)}, {c(d.x2), c(d.y2)}};
                break;
            case PrimitiveKind::box:
                line.points = {{c(d.x1), c(d.y1)}, {c(d.x2), c(d.y1)}, {c(d.x2), c(d.y2)},
                               {c(d.x1), c(d.y2)}, {c(d.x1), c(d.y1)}};
                break;
            case PrimitiveKind::ellipse: {
                const double rx = d.x2, ry = d.y2;
                const int segments = std::clamp(static_cast<int>(2 * (rx + ry)), 8, 720);
                for (int k = 0; k <= segments; ++k) {
                    const double a = 2 * std::numbers::pi * k / segments;
                    line.points.emplace_back(c(d.x1) + rx * std::cos(a), c(d.y1) + ry * std::sin(a));
                }
                break;
            }
            default:
                return;
        }
        visible_strokes(line, i);
    }

    int width_;
    double unit_x_, unit_y_;
    std::vector<std::uint8_t> final_;
    std::vector<int> last_change_, covered_after_;
    std::vector<std::string> pens_;
};

}  // namespace

std::string hpgl_plot(const DrawingTrace& trace) { return Plot(trace).text(); }
