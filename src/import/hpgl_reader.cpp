// The plot's area is its input window (IP) when it gives one, else the extent of what it
// draws; plotter units are square and y runs upwards.
#include "import/hpgl_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "import/picture_file.h"

namespace {

struct PenStroke {
    int pen;
    std::vector<ArtPoint> points;  // plotter units
    bool circle = false;           // points[0] the centre, points[1].x the radius
};

// A parser for one pass over one text: construct it, call read once, then take strokes,
// input_window and labels. It keeps a reference, so the text must outlive it. Coordinates are
// turned into plotter units as they are read, under the IP and SC in force at that moment.
class Plot {
  public:
    explicit Plot(const std::string& text) : text_(text) {}

    // An instruction is two letters, in either case, followed by its numbers. LB is handled before
    // numbers are read, since free text follows it. It is not counted as an instruction, so a text
    // holding labels alone is refused.
    void read() {
        while (true) {
            skip_separators();
            if (at_ >= text_.size()) break;
            if (!std::isalpha(static_cast<unsigned char>(text_[at_])) || at_ + 1 >= text_.size() ||
                !std::isalpha(static_cast<unsigned char>(text_[at_ + 1])))
                throw ImportError("is not an HP-GL plot (\"" + printable(text_.substr(at_, 12)) +
                                  "\" is no instruction)");
            const std::string name{
                static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_]))),
                static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_ + 1])))};
            at_ += 2;
            if (name == "LB") {
                label();
                continue;
            }
            const std::vector<double> args = numbers();
            instruction(name, args);
            ++instructions_;
        }
        // The text may end with the pen still down; the open stroke is stored here.
        finish_stroke();
        if (instructions_ == 0)
            throw ImportError("is not an HP-GL plot (it holds no instructions)");
    }

    std::vector<PenStroke> strokes;
    std::optional<std::array<double, 4>> input_window;  // IP: x1, y1, x2, y2
    int labels = 0;

  private:
    static std::string printable(std::string s) {
        for (char& c : s)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
        return s;
    }

    void skip_separators() {
        while (at_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[at_])) ||
                                      text_[at_] == ';' || text_[at_] == ','))
            ++at_;
    }

    // Stops at the first character that cannot begin a number and leaves it for the caller:
    // "10,20;PD" gives 10 and 20 and stops at the semicolon.
    std::vector<double> numbers() {
        std::vector<double> v;
        while (true) {
            while (at_ < text_.size() &&
                   (text_[at_] == ' ' || text_[at_] == ',' || text_[at_] == '\t'))
                ++at_;
            if (at_ >= text_.size()) break;
            const char c = text_[at_];
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.'))
                break;
            char* end = nullptr;
            const double value = std::strtod(text_.c_str() + at_, &end);
            // Catches a lone sign or point, where strtod does not advance, and a value that
            // overflows to infinity.
            if (end == text_.c_str() + at_ || !std::isfinite(value))
                throw ImportError("is not an HP-GL plot (a number it cannot read)");
            at_ = static_cast<std::size_t>(end - text_.c_str());
            v.push_back(value);
            if (v.size() > largest_art_points) throw ImportError(too_many_points);
        }
        return v;
    }

    // LB text up to the label terminator (ETX unless DT set another).
    void label() {
        // A label without its terminator runs to the end of the text.
        const std::size_t end = text_.find(terminator_, at_);
        at_ = end == std::string::npos ? text_.size() : end + 1;
        ++labels;
    }

    // Stores the open stroke under the current pen and starts afresh. A stroke of fewer than two
    // points, or drawn with no pen in hand, is dropped. points_ is the running total for the whole
    // plot, circles included, so the limit cannot be passed by many short strokes.
    void finish_stroke() {
        if (stroke_.size() >= 2 && pen_ > 0) {
            points_ += stroke_.size();
            if (points_ > largest_art_points) throw ImportError(too_many_points);
            strokes.push_back({pen_, stroke_});
        }
        stroke_.clear();
    }

    void instruction(const std::string& name, const std::vector<double>& args) {
        if (name == "PU" || name == "PD") {
            if (name == "PU") finish_stroke();
            // PD does not close the stroke, so PD instructions in a row extend one polyline.
            down_ = name == "PD";
            plot(args, down_);
        } else if (name == "PA" || name == "PR") {
            // The pen stays as it was, so coordinates given here draw when it is down.
            relative_ = name == "PR";
            plot(args, down_);
        } else if (name == "SP") {
            // Comes before pen_ changes, because finish_stroke files the points under pen_. The
            // cap of 1e6 below keeps the cast within int.
            finish_stroke();
            // 0 or less puts the pen away; a number past any carousel stays a pen all the same.
            pen_ = args.empty() || !(args[0] >= 1) ? 0 : static_cast<int>(std::min(args[0], 1e6));
        } else if (name == "IP") {
            // A window without width or height, or with fewer than four numbers, leaves the
            // earlier one in force.
            if (args.size() >= 4 && args[2] != args[0] && args[3] != args[1])
                input_window = std::array<double, 4>{args[0], args[1], args[2], args[3]};
        } else if (name == "SC") {
            finish_stroke();
            // The order here is x, x, y, y, unlike the corner pairs of IP. Equal ends would make
            // plotter divide by zero, so they switch scaling off, as does SC without numbers.
            if (args.size() >= 4 && args[1] != args[0] && args[3] != args[2]) {
                user_ = std::array<double, 4>{args[0], args[1], args[2], args[3]};
            } else {
                user_.reset();
            }
        } else if (name == "CI") {
            // A circle is drawn around the current position whether the pen is up or down, and
            // neither moves the pen nor ends the open stroke.
            if (!args.empty() && pen_ > 0 && args[0] != 0) {
                const double r = std::fabs(args[0]) * user_scale();
                points_ += 2;
                if (points_ > largest_art_points) throw ImportError(too_many_points);
                strokes.push_back({pen_, {pos_, {r, r}}, true});
            }
        } else if (name == "DT") {
            // DT takes its terminator as the character that follows.
            if (at_ < text_.size()) terminator_ = text_[at_++];
        } else if (name == "IN" || name == "DF") {
            // The pen in hand, its position, the input window and the label terminator are kept.
            finish_stroke();
            relative_ = false;
            down_ = false;
            user_.reset();
        }
        // Other instructions (line types, speeds, character sizes...) change nothing drawn.
    }

    // A point in plotter units: user units go through SC's window onto the input window.
    ArtPoint plotter(ArtPoint p) const {
        // Both windows are needed, otherwise numbers count as plotter units. With IP 0,0,1000,1000
        // and SC 0,100,0,100 the point (50, 25) becomes (500, 250).
        if (!user_ || !input_window) return p;
        const auto& u = *user_;
        const auto& w = *input_window;
        return {w[0] + (p.x - u[0]) * (w[2] - w[0]) / (u[1] - u[0]),
                w[1] + (p.y - u[2]) * (w[3] - w[1]) / (u[3] - u[2])};
    }

    double user_scale() const {
        // Lengths take the scale of the x axis alone; in the same example a radius of 5 becomes
        // 50.
        if (!user_ || !input_window) return 1;
        return std::fabs((input_window->at(2) - input_window->at(0)) /
                         (user_->at(1) - user_->at(0)));
    }

    // Takes the numbers in pairs and ignores an odd one at the end. Relative steps are added in
    // user units before the conversion, so they are scaled too.
    void plot(const std::vector<double>& args, bool down) {
        for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
            user_pos_ = relative_ ? ArtPoint{user_pos_.x + args[i], user_pos_.y + args[i + 1]}
                                  : ArtPoint{args[i], args[i + 1]};
            const ArtPoint next = plotter(user_pos_);
            if (down && pen_ > 0) {
                // The line starts where the pen stands, so pos_ may be updated only after this.
                if (stroke_.empty()) stroke_.push_back(pos_);
                stroke_.push_back(next);
            } else if (!down) {
                finish_stroke();
            }
            pos_ = next;
        }
    }

    const std::string& text_;
    std::size_t at_ = 0;
    int instructions_ = 0;
    int pen_ = 0;
    bool down_ = false, relative_ = false;
    ArtPoint pos_, user_pos_;
    std::optional<std::array<double, 4>> user_;
    std::vector<ArtPoint> stroke_;
    std::size_t points_ = 0;
    char terminator_ = '\x03';
};

}  // namespace

LineArt read_hpgl(const std::string& bytes, int screen_width) {
    if (bytes.empty()) throw ImportError("is empty");
    if (bytes.size() > 64u * 1024 * 1024) throw ImportError("is too large (over 64 MB)");
    Plot plot(bytes);
    plot.read();
    // The area: the input window, else the extent of the strokes.
    double x1, y1, x2, y2;
    // The two corners may be given in any order, so they are sorted here.
    if (plot.input_window) {
        x1 = std::min(plot.input_window->at(0), plot.input_window->at(2));
        x2 = std::max(plot.input_window->at(0), plot.input_window->at(2));
        y1 = std::min(plot.input_window->at(1), plot.input_window->at(3));
        y2 = std::max(plot.input_window->at(1), plot.input_window->at(3));
    } else {
        x1 = y1 = std::numeric_limits<double>::infinity();
        x2 = y2 = -std::numeric_limits<double>::infinity();
        for (const PenStroke& s : plot.strokes) {
            const double r = s.circle ? s.points[1].x : 0;
            // A circle has one real point; its second entry is the radius and must not widen the
            // area as a position.
            const std::size_t n = s.circle ? 1 : s.points.size();
            for (std::size_t i = 0; i < n; ++i) {
                x1 = std::min(x1, s.points[i].x - r);
                x2 = std::max(x2, s.points[i].x + r);
                y1 = std::min(y1, s.points[i].y - r);
                y2 = std::max(y2, s.points[i].y + r);
            }
        }
        // Without strokes the infinities would remain, so a unit square stands in. The next two
        // lines give a purely horizontal or vertical plot a side of at least 1.
        if (plot.strokes.empty()) x1 = y1 = 0, x2 = y2 = 1;
        if (x2 - x1 < 1) x2 = x1 + 1;
        if (y2 - y1 < 1) y2 = y1 + 1;
    }
    // y upwards: the canvas is read with y = y2 - y.
    Affine flip{1, 0, 0, -1, 0, y2};
    // After the flip the top edge y2 lies at 0, hence the canvas origin of 0: with y from 100 to
    // 300, 300 becomes 0 and 100 becomes 200.
    const Affine to_screen = flip.then(fit_canvas(x1, 0, x2 - x1, y2 - y1, screen_width));
    LineArt art;
    art.pens = true;
    art.texts = plot.labels;
    for (const PenStroke& s : plot.strokes) {
        if (s.circle) {
            // The centre takes the whole transform, the radii only its scales. The flip makes d
            // negative, so it is negated to keep the vertical radius positive.
            art.shapes.push_back({ArtKind::ellipse,
                                  {to_screen(s.points[0]),
                                   {s.points[1].x * to_screen.a, s.points[1].x * -to_screen.d}},
                                  0,
                                  s.pen});
            continue;
        }
        ArtShape shape{ArtKind::polyline, {}, 0, s.pen};
        for (const ArtPoint& p : s.points) shape.points.push_back(to_screen(p));
        art.shapes.push_back(std::move(shape));
    }
    return art;
}
