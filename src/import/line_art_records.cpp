// Shapes to records. A closed polyline that is a rectangle or an ellipse (as plotters receive
// boxes and circles) becomes a box or circle record again; other polylines are simplified
// within a quarter of a pixel and drawn as lines from point to point.
#include "import/line_art_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

#include "import/oklab.h"
#include "import/picture_file.h"
#include "import/screen_looks.h"
#include "platform/dos_name.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector.h"
#include "vector/vector_files.h"

namespace fs = std::filesystem;

namespace {

// A host that types the drawing's name when Link asks for it, and has nothing else to say.
struct KeyAwaited {};

// Keys go out one per poll, and a poll after the last one throws KeyAwaited. A program that would
// otherwise wait for a person therefore unwinds to write_line_art, which turns the stop into an
// ImportError. The queue holds the name and one Return, so it answers a single prompt.
class TypingHost : public Host {
  public:
    explicit TypingHost(const std::string& name) {
        for (char c : name) keys_.push_back(std::string(1, c));
        keys_.push_back("\r");
    }
    std::optional<std::string> poll_key(const Adapter&) override {
        if (keys_.empty()) throw KeyAwaited{};
        std::string key = keys_.front();
        keys_.pop_front();
        return key;
    }
    // Time stands still at 0 and wait_until returns at once, so a conversion never sleeps.
    double now_ticks() override { return 0; }
    void wait_until(double, const Adapter&) override {}
    void start_tone(double, double) override {}
    void set_num_lock(bool) override {}

  private:
    std::deque<std::string> keys_;
};

constexpr double simplify_tolerance = 0.25;

// Floor, not truncation: 12.9 lies in pixel 12 and -0.5 in pixel -1, where a plain cast would give
// 0. Clamping before the cast also keeps huge values within what an int can hold.
int pixel(double v) {
    // Records hold 7-character fields: far-off points are kept within them.
    return static_cast<int>(std::clamp(std::floor(v), -99999.0, 99999.0));
}

// Distance to the stretch between a and b, not to the endless line through them. With a at (0,0),
// b at (3,0) and p at (5,0), t is 15/9, clamped to 1, and the result is 2 where the line would
// give 0. If a and b coincide, t stays 0 and the distance to a is returned; the first span of a
// closed polyline depends on that.
double distance_to_segment(ArtPoint p, ArtPoint a, ArtPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Douglas-Peucker, without recursion so a long polyline cannot exhaust the stack.
std::vector<ArtPoint> simplified(const std::vector<ArtPoint>& pts) {
    // Besides saving work, this keeps an empty list away from front() and from size() - 1, which
    // would wrap.
    if (pts.size() <= 2) return pts;
    std::vector<bool> keep(pts.size(), false);
    keep.front() = keep.back() = true;
    // Index pairs still to be examined. The order they are taken in does not matter, because
    // results are only marks in `keep` and the output is gathered in the original order.
    std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, pts.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        double worst = 0;
        std::size_t at = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = distance_to_segment(pts[i], pts[from], pts[to]);
            if (d > worst) worst = d, at = i;
        }
        // The farthest point is kept and splits the span in two. A span whose points all lie
        // within the tolerance is dropped, leaving just its ends.
        if (worst > simplify_tolerance) {
            keep[at] = true;
            spans.push_back({from, at});
            spans.push_back({at, to});
        }
    }
    std::vector<ArtPoint> out;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (keep[i]) out.push_back(pts[i]);
    return out;
}

// Four points are the least that enclose anything: a triangle and its first corner again. The size
// test must come first, since front() and back() need a point to exist.
bool closed(const std::vector<ArtPoint>& pts) {
    return pts.size() >= 4 &&
           std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) < 0.5;
}

// The smallest rectangle holding every point: left, top, right, bottom.
std::array<double, 4> extent(const std::vector<ArtPoint>& pts) {
    // Starting inside out lets the first point set all four sides. An empty list would return the
    // infinities, so both callers check the number of points first.
    constexpr double far = std::numeric_limits<double>::infinity();
    std::array<double, 4> box{far, far, -far, -far};
    for (const ArtPoint& p : pts) {
        box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
    }
    return box;
}

// Four corners in pixels, each side along a row or a column.
std::optional<ArtShape> as_box(const std::vector<ArtPoint>& raw) {
    // Simplifying first removes points along the sides, leaving four corners and the repeated
    // first one. The two ends are always kept, so a rectangle begun in the middle of a side still
    // has six points and is not taken as a box.
    const std::vector<ArtPoint> pts = simplified(raw);
    if (pts.size() != 5 || !closed(pts)) return std::nullopt;
    // Sides are compared in pixels, so a slight slant is forgiven: from x 10.2 to x 10.8 is still
    // column 10.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        if (pixel(pts[i].x) != pixel(pts[i + 1].x) && pixel(pts[i].y) != pixel(pts[i + 1].y))
            return std::nullopt;
    const auto [left, top, right, bottom] = extent(pts);
    // Colour and pen can stay 0 here, because write_line_art has already recorded the colour of
    // the original shape.
    return ArtShape{ArtKind::box, {{left, top}, {right, bottom}}, 0, 0};
}

// Points all round an axis-aligned ellipse, each within a third of a pixel of it.
std::optional<ArtShape> as_ellipse(const std::vector<ArtPoint>& pts) {
    // With steps of at most an eighth of a turn, going round takes at least eight of them, so nine
    // points with the first repeated.
    if (pts.size() < 9 || !closed(pts)) return std::nullopt;
    const auto [left, top, right, bottom] = extent(pts);
    const ArtPoint c{(left + right) / 2, (top + bottom) / 2};
    const double rx = (right - left) / 2, ry = (bottom - top) / 2;
    // This also keeps the divisions by rx and ry below away from zero.
    if (rx < 1 || ry < 1) return std::nullopt;
    double turned = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Dividing by the radii turns the ellipse into a unit circle, so t is the angle that cos
        // and sin need to give the matching point on the ellipse.
        const double t = std::atan2((pts[i].y - c.y) / ry, (pts[i].x - c.x) / rx);
        if (std::hypot(c.x + rx * std::cos(t) - pts[i].x, c.y + ry * std::sin(t) - pts[i].y) >
            1.0 / 3)
            return std::nullopt;
        if (i > 0) {
            const double t0 = std::atan2((pts[i - 1].y - c.y) / ry, (pts[i - 1].x - c.x) / rx);
            double step = t - t0;
            // atan2 jumps from pi to -pi on the left side. Going from 3.1 to -3.1 gives -6.2,
            // which becomes the true small step of about 0.08.
            if (step > M_PI) step -= 2 * M_PI;
            if (step < -M_PI) step += 2 * M_PI;
            // Every step turns the same way and no more than an eighth of the way round.
            if (std::fabs(step) > M_PI / 4) return std::nullopt;
            turned += step;
        }
    }
    // The steps are summed with their signs, so an arc drawn out and back comes to 0 and two full
    // rounds to 4 pi; neither passes. The inner fabs accepts both directions of drawing.
    if (std::fabs(std::fabs(turned) - 2 * M_PI) > 0.1) return std::nullopt;
    return ArtShape{ArtKind::ellipse, {c, {rx, ry}}, 0, 0};
}

// The 4-colour look that shows the art's colours best: its background as value 0, every
// stroke as the nearest of 1..3. Without a background the screen's own black is kept.
ScreenLook best_look(const LineArt& art) {
    const Lab background = oklab(linear_of_rgb(art.background.value_or(0)));
    // One entry per shape, duplicates included, so a colour used by fifty shapes weighs fifty
    // times as much as one used once.
    std::vector<Lab> strokes;
    for (const ArtShape& s : art.shapes) strokes.push_back(oklab(linear_of_rgb(s.rgb)));
    std::optional<ScreenLook> best;
    double best_cost = std::numeric_limits<double>::infinity();
    for (int palette = 0; palette < 3; ++palette)
        for (int b = 0; b < 32; ++b) {
            const ScreenLook look = screen_look(1, palette, b);
            std::array<Lab, 4> seen;
            for (int v = 0; v < 4; ++v)
                seen[static_cast<std::size_t>(v)] =
                    oklab(linear_of_rgb(look.colours[static_cast<std::size_t>(v)]));
            // The background counts as much as eight strokes: a miss of 0.1 here adds 0.8 to the
            // cost.
            double cost = 8 * std::sqrt(distance_squared(background, seen[0]));
            for (const Lab& c : strokes)
                cost +=
                    std::sqrt(std::min({distance_squared(c, seen[1]), distance_squared(c, seen[2]),
                                        distance_squared(c, seen[3])}));
            // The margin lets the earlier look win a tie, so rounding noise does not decide. The
            // first look beats infinity, which is why `best` holds a value at the return.
            if (cost < best_cost - 1e-9) best_cost = cost, best = look;
        }
    return *best;
}

// Appends records to the program's list while tracking the colour and the last plotted pixel, so
// that records which would change nothing are left out.
class Recorder {
  public:
    Recorder(Program& p, int mode) : p_(p), mode_(mode) {}

    void colour(int value) {
        if (value == colour_) return;
        write_colour_record(p_, value);
        ++records_;
        colour_ = value;
    }

    void point(int x, int y) {
        write_plot_record(p_, {static_cast<float>(x), static_cast<float>(y)});
        at_ = {x, y};
        ++records_;
    }

    void line_to(int x, int y) {
        write_line_record(p_, true, {static_cast<float>(x), static_cast<float>(y)});
        at_ = {x, y};
        ++records_;
    }

    void chain(const std::vector<ArtPoint>& pts) {
        std::vector<std::pair<int, int>> pixels;
        for (const ArtPoint& q : pts) {
            const std::pair<int, int> px{pixel(q.x), pixel(q.y)};
            // Neighbouring points in the same pixel become one: (3.1,4.2), (3.8,4.9), (5.0,4.0)
            // gives (3,4), (5,4), hence at most one point and one line.
            if (pixels.empty() || pixels.back() != px) pixels.push_back(px);
        }
        if (pixels.empty()) return;
        // A chain that starts where the last one ended needs no new point record. A chain of a
        // single pixel always gets one, or it would leave no record at all.
        if (!at_ || *at_ != pixels.front() || pixels.size() == 1)
            point(pixels.front().first, pixels.front().second);
        for (std::size_t i = 1; i < pixels.size(); ++i) line_to(pixels[i].first, pixels[i].second);
    }

    void box(const ArtShape& s) {
        const int x1 = pixel(s.points[0].x), y1 = pixel(s.points[0].y);
        const int x2 = pixel(s.points[1].x), y2 = pixel(s.points[1].y);
        // A box without width or height is drawn as a line between its corners, or as a dot if
        // both corners share a pixel.
        if (x1 == x2 || y1 == y2) {
            chain({s.points[0], s.points[1]});
            return;
        }
        write_rectangle_record(p_, RectangleRecord::box,
                               {static_cast<float>(x1), static_cast<float>(y1)},
                               {static_cast<float>(x2), static_cast<float>(y2)});
        ++records_;
    }

    void ellipse(const ArtShape& s) {
        const int cx = pixel(s.points[0].x), cy = pixel(s.points[0].y);
        const double rx = std::round(s.points[1].x), ry = std::round(s.points[1].y);
        // A circle record takes a zero radius as 1: a flat ellipse is the line it looks like.
        if (rx < 1 || ry < 1) {
            // The added 0.5 puts both ends at pixel centres, so pixel() lands exactly. With cx
            // 100, rx 12 and ry 0.3, ry rounds to 0 and the line runs from column 88 to 112 in row
            // cy.
            const double hx = std::max(rx, 0.0), hy = std::max(ry, 0.0);
            chain({{cx + 0.5 - hx, cy + 0.5 - hy}, {cx + 0.5 + hx, cy + 0.5 + hy}});
            return;
        }
        write_circle_record(
            p_, {static_cast<float>(cx), static_cast<float>(cy)},
            {static_cast<float>(std::min(rx, 9999.0)), static_cast<float>(std::min(ry, 9999.0))});
        ++records_;
    }

    int records() const { return records_; }

  private:
    Program& p_;
    [[maybe_unused]] int mode_;
    int colour_ = 3;  // a replay starts in colour 3
    // The pixel last written by point() or line_to(). It is empty until then, so the first chain
    // starts with a point record.
    std::optional<std::pair<int, int>> at_;
    int records_ = 0;
};

}  // namespace

// Runs the drawing program without a person: the output's folder is mapped as drive A, each shape
// is added to the session's list, and the list is written out at the end.
ArtRecords write_line_art(const LineArt& art, int mode, const fs::path& output) {
    const std::string file = output.filename().string();
    const std::optional<std::string> dos = dos_name(file);
    if (!dos) throw ImportError("a vector file needs a drive file name (8 letters, a dot and PIC)");
    std::string stem = *dos;
    stem = stem.substr(0, stem.find('.'));

    TypingHost host(stem);
    Machine machine;
    Program p{host, machine};
    std::error_code ec;
    // Made absolute first, because a bare file name has an empty parent path; this way it means
    // the current folder.
    p.pc.files.disk().map_drive('A', fs::absolute(output, ec).parent_path());
    set_display_mode(p, mode);
    Session& s = p.session;
    show_drawing_only(s);
    set_vector_file_name(s, "A:" + stem + ".PIC");

    ArtRecords result;
    // Filled only for mode 1 with RGB colours, the one case in which the loop below reads it.
    std::array<Lab, 4> seen{};
    if (mode == 1 && !art.pens) {
        const ScreenLook look = best_look(art);
        set_palette(s, static_cast<float>(look.palette));
        set_background(s, static_cast<float>(look.background));
        for (int v = 0; v < 4; ++v)
            seen[static_cast<std::size_t>(v)] =
                oklab(linear_of_rgb(look.colours[static_cast<std::size_t>(v)]));
    }
    // Read back from the session, so art drawn by pens or in mode 2 reports the values already in
    // force there.
    result.palette = static_cast<int>(s.display.palette);
    result.background = static_cast<int>(s.display.background);

    Recorder recorder(p, mode);
    try {
        for (const ArtShape& shape : art.shapes) {
            int value = 1;
            if (art.pens) {
                // Pens share the three drawing colours in turn: 1, 2, 3 give 1, 2, 3 and pen 4
                // gives 1 again. In mode 2 each pen draws in 1.
                value = mode == 2 ? 1 : (shape.pen - 1) % 3 + 1;
            } else {
                const Lab c = oklab(linear_of_rgb(shape.rgb));
                // What is drawn in the background's own colour erases, as colour 0 does.
                const bool background = art.background && shape.rgb == *art.background;
                // Tested before the mode, so erasing works in mode 2 as well, where other colours
                // keep the value 1. The search for the nearest colour starts at index 1, so a
                // stroke that is merely close to the background is not erased.
                if (background)
                    value = 0;
                else if (mode == 1)
                    value = static_cast<int>(std::min_element(seen.begin() + 1, seen.end(),
                                                              [&](const Lab& x, const Lab& y) {
                                                                  return distance_squared(c, x) <
                                                                         distance_squared(c, y);
                                                              }) -
                                             seen.begin());
            }
            recorder.colour(value);
            switch (shape.kind) {
                case ArtKind::box:
                    recorder.box(shape);
                    break;
                case ArtKind::ellipse:
                    recorder.ellipse(shape);
                    break;
                // as_ellipse gets the raw points, since simplifying can leave a small circle with
                // steps wider than the eighth of a turn it allows. At radius 2 a quarter-pixel
                // tolerance permits steps of about 1 radian.
                case ArtKind::polyline:
                    if (const auto box = as_box(shape.points))
                        recorder.box(*box);
                    else if (const auto round = as_ellipse(shape.points))
                        recorder.ellipse(*round);
                    else
                        recorder.chain(simplified(shape.points));
                    break;
            }
            ++result.shapes;
        }
        refresh_list_header(s);
        // This error passes the handler below, which catches KeyAwaited alone.
        if (!write_vector_file(p)) throw ImportError("cannot be written");
    } catch (const KeyAwaited&) {
        // The program stopped to report a disk fault, or a link it refused.
        throw ImportError(s.lists.link_count >= 999
                              ? "the drawing is too large for the linked parts a drawing may have"
                              : "cannot be written (" + fault_message(s.trap.trapped_fault) + ")");
    }
    result.records = recorder.records();
    result.parts = static_cast<int>(s.lists.link_count) + 1;
    return result;
}
