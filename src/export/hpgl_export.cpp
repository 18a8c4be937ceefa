// HP-GL: plotter units with y upwards, the picture 4:3. Pens only add ink, so whatever a later
// area (a fill, a put, a delete, text) or a stroke in the paper's colour covers is left out:
// strokes are cut where such a step changed the pixel under them, and areas are hatched, one
// stroke per pixel row, over the pixels of theirs that stay visible. Each pen's paths are then
// joined where they meet and drawn nearest-first.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/exporters.h"
#include "export/plot_layout.h"
#include "export/plot_order.h"

namespace {

bool is_area(PrimitiveKind kind) {
    return kind == PrimitiveKind::filled_box || kind == PrimitiveKind::flood_fill ||
           kind == PrimitiveKind::block || kind == PrimitiveKind::characters ||
           kind == PrimitiveKind::clear || kind == PrimitiveKind::image;
}

using ScreenPoint = std::pair<double, double>;  // screen coordinates, pixel centres at .5

constexpr int widest = 640;  // pixels a row in either mode

std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y * widest + x);
}

// For each pixel, the last step that changed it and the last that covered it (-1: none).
class Coverage : public StepListener {
  public:
    void step(const DrawnPrimitive& primitive, int, const TracedRecord&,
              std::span<const PixelChange> changed) override {
        const bool covers = is_area(primitive.kind) || primitive.colour == 0;
        for (const PixelChange& p : changed) {
            const std::size_t at = index(p.x, p.y);
            last_change[at] = steps;
            if (covers) covered_after[at] = steps;
        }
        ++steps;
    }

    std::vector<int> last_change = std::vector<int>(widest * 200, -1);
    std::vector<int> covered_after = std::vector<int>(widest * 200, -1);
    int steps = 0;
};

// Takes each step's visible strokes and hatching as the replay draws it again.
class Plot : public StepListener {
  public:
    Plot(const DrawingTrace& finished, Coverage& coverage, const PlotLayout& layout)
        : width_(finished.width()),
          layout_(layout),
          last_change_(std::move(coverage.last_change)),
          covered_after_(std::move(coverage.covered_after)) {
        final_.resize(static_cast<std::size_t>(widest * 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < width_; ++x)
                final_[index(x, y)] = static_cast<std::uint8_t>(finished.pixel(x, y));
    }

    void step(const DrawnPrimitive& primitive, int, const TracedRecord&,
              std::span<const PixelChange> changed) override {
        add_step(primitive, changed, steps_++);
    }

    // Strokes are plotted from their shapes, areas from their pixels.
    bool wants_pixels(PrimitiveKind kind, bool) const override { return is_area(kind); }

    // The plot's text, made once: each pen's paths are handed over to be ordered.
    std::string text(bool ordered) {
        const long right = std::lround(layout_.left + layout_.width(width_));
        const long top = std::lround(layout_.bottom + layout_.height());
        std::string out = "IN;IP" + std::to_string(std::lround(layout_.left)) + "," +
                          std::to_string(std::lround(layout_.bottom)) + "," +
                          std::to_string(right) + "," + std::to_string(top) + ";";
        PlotPoint pen_at{0, 0};
        for (int pen = 1; pen < 4; ++pen) {
            std::vector<PenPath> paths = std::move(pens_[static_cast<std::size_t>(pen)]);
            if (paths.empty()) continue;
            if (ordered) paths = joined_and_ordered(std::move(paths), pen_at);
            out += "\nSP" + std::to_string(pen) + ";\n";
            for (const PenPath& path : paths) out += pen_down(path);
            pen_at = paths.back().back();
        }
        out += "\nPU;SP0;\n";
        return out;
    }

  private:
    bool covered(int x, int y, int step) const { return covered_after_[index(x, y)] > step; }

    // The stroke's ideal path and the pixels the raster chose differ by up to a pixel: a point
    // of the path shows while its pixel is not covered (a later area, or a later stroke in the
    // paper's colour, changed it) and a pixel of its colour that nothing covered lies beside it.
    bool hidden(int px, int py, int colour, int step) const {
        if (px < 0 || py < 0 || px >= width_ || py >= 200 || covered(px, py, step)) return true;
        for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, 199); ++ny)
            for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, width_ - 1); ++nx)
                if (final_[index(nx, ny)] == colour && !covered(nx, ny, step)) return false;
        return true;
    }

    PlotPoint at(const ScreenPoint& p) const {
        return {std::lround(layout_.left + p.first * layout_.unit_x),
                std::lround(layout_.bottom + (200 - p.second) * layout_.unit_y)};
    }

    static std::string coordinates(const PlotPoint& p) {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }

    // A path as the plotter draws it: up to its start, then down along it; a dot is the pen
    // lowered once at its place.
    static std::string pen_down(const PenPath& path) {
        std::string out = "PU" + coordinates(path.front()) + ";PD";
        for (std::size_t i = 1; i < path.size(); ++i)
            out += (i > 1 ? "," : "") + coordinates(path[i]);
        return out + ";\n";
    }

    void add_path(int pen, const std::vector<ScreenPoint>& points) {
        PenPath path;
        for (const ScreenPoint& p : points) {
            const PlotPoint q = at(p);
            if (path.empty() || !(path.back() == q)) path.push_back(q);
        }
        pens_[static_cast<std::size_t>(pen)].push_back(std::move(path));
    }

    // The stroke along the points, cut where it passes over covered pixels. A run keeps its
    // first point, each corner it turns and its latest point.
    void visible_strokes(int pen, const std::vector<ScreenPoint>& points, int step) {
        std::vector<ScreenPoint> run;
        bool last_fixed = false;  // the run's last point is its start or a corner
        const auto finish = [&] {
            if (!run.empty()) add_path(pen, run);
            run.clear();
        };
        const auto keep = [&](ScreenPoint p, bool fixed) {
            if (!run.empty() && !last_fixed)
                run.back() = p;
            else
                run.push_back(p);
            last_fixed = fixed || run.size() == 1;
        };
        // Four samples a pixel: a pixel's answer serves each sample in it.
        int known_x = -1, known_y = -1;
        bool known_hidden = false;
        const auto sample_hidden = [&](double x, double y) {
            const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
            if (px != known_x || py != known_y) {
                known_x = px;
                known_y = py;
                known_hidden = hidden(px, py, pen, step);
            }
            return known_hidden;
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x0, y0] = points[i];
            const bool final_point = i + 1 == points.size();
            const auto [x1, y1] = final_point ? points[i] : points[i + 1];
            const int samples =
                std::max(1, static_cast<int>(std::ceil(4 * std::hypot(x1 - x0, y1 - y0))));
            const int last = final_point ? 0 : samples - 1;
            for (int k = 0; k <= last; ++k) {
                const double x = x0 + (x1 - x0) * k / samples, y = y0 + (y1 - y0) * k / samples;
                if (sample_hidden(x, y)) {
                    finish();
                    continue;
                }
                keep({x, y}, k == 0);
            }
        }
        finish();
    }

    void hatch(std::span<const PixelChange> changed, int index_of_step) {
        // Rows of the step's own pixels that nothing later changed, run by run.
        std::vector<PixelChange> kept;
        for (const PixelChange& p : changed)
            if (p.value != 0 && last_change_[index(p.x, p.y)] == index_of_step) kept.push_back(p);
        std::sort(kept.begin(), kept.end(), [](const PixelChange& a, const PixelChange& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        for (std::size_t i = 0; i < kept.size();) {
            std::size_t end = i + 1;
            while (end < kept.size() && kept[end].y == kept[i].y &&
                   kept[end].value == kept[i].value && kept[end].x == kept[end - 1].x + 1)
                ++end;
            const double y = kept[i].y + 0.5;
            add_path(kept[i].value, {{kept[i].x + 0.25, y}, {kept[end - 1].x + 0.75, y}});
            i = end;
        }
    }

    void add_step(const DrawnPrimitive& d, std::span<const PixelChange> changed, int i) {
        if (is_area(d.kind)) {
            hatch(changed, i);
            return;
        }
        if (d.colour == 0) return;  // the paper's colour
        std::vector<ScreenPoint> points;
        const auto c = [](int v) { return v + 0.5; };
        switch (d.kind) {
            case PrimitiveKind::line:
            case PrimitiveKind::point:
                points = {{c(d.x1), c(d.y1)}};
                if (d.x2 != d.x1 || d.y2 != d.y1) points.emplace_back(c(d.x2), c(d.y2));
                break;
            case PrimitiveKind::box:
                points = {{c(d.x1), c(d.y1)},
                          {c(d.x2), c(d.y1)},
                          {c(d.x2), c(d.y2)},
                          {c(d.x1), c(d.y2)},
                          {c(d.x1), c(d.y1)}};
                break;
            case PrimitiveKind::ellipse: {
                const double rx = d.x2, ry = d.y2;
                const int segments = std::clamp(static_cast<int>(2 * (rx + ry)), 8, 720);
                for (int k = 0; k <= segments; ++k) {
                    const double a = 2 * std::numbers::pi * k / segments;
                    points.emplace_back(c(d.x1) + rx * std::cos(a), c(d.y1) + ry * std::sin(a));
                }
                break;
            }
            default:
                return;
        }
        visible_strokes(d.colour, points, i);
    }

    int width_;
    PlotLayout layout_;
    std::vector<std::uint8_t> final_;
    std::vector<int> last_change_, covered_after_;
    std::array<std::vector<PenPath>, 4> pens_;
    int steps_ = 0;
};

}  // namespace

std::string hpgl_plot(const Replayer& replay, const PlotSettings& settings) {
    // What each pixel's later steps do to it decides what of a step shows: a replay to learn
    // that, then one that plots each step as it is drawn.
    Coverage coverage;
    const DrawingTrace finished = replay(coverage);
    Plot plot(finished, coverage, plot_layout(settings, finished.width()));
    replay(plot);
    return plot.text(settings.ordered);
}
