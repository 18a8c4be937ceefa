// GIF: the drawing replayed record by record at 640x480 (4:3, each emulated pixel a sharp
// block), records grouped into frames (10 a second by default, at most 25); each frame holds
// only the rectangle that changed, its unchanged pixels transparent so that they pack into
// almost nothing. Loops, and the last frame holds a while before it starts again.
#include <algorithm>
#include <cmath>

#include "export/exporters.h"
#include "export/gif_stream.h"

namespace {

constexpr int gif_width = 640;
constexpr int gif_height = 480;
constexpr int most_frames_per_second = 25;
constexpr int default_frames_per_second = 10;
constexpr std::uint8_t unchanged = 4;  // the transparent colour
constexpr int default_seconds = 8;     // a drawing of many records plays in about this
constexpr int default_pace = 10;       // records a second for a short drawing
constexpr int final_hold_cs = 300;     // the finished picture stays 3 s before the loop

struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive, emulated pixels
    bool empty() const { return right < left; }
    void add(int x, int y) {
        if (empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// Folds each step into the picture as the replay draws it, and makes a frame each time a
// frame's records are done.
class Animation : public StepListener {
  public:
    Animation(const DrawingTrace& finished, int delay_cs, int records_per_frame, ByteSink& out)
        : gif_(out, gif_width, gif_height, palette(finished)),
          width_(finished.width()),
          delay_cs_(delay_cs),
          records_per_frame_(records_per_frame),
          pixels_(static_cast<std::size_t>(width_ * 200), 0),
          shown_(pixels_.size(), unchanged) {
        for (int x = 0; x < gif_width; ++x)
            source_column_[static_cast<std::size_t>(x)] =
                static_cast<std::uint16_t>(x * width_ / gif_width);
    }
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void step(const DrawnPrimitive&, int record, const TracedRecord&,
              std::span<const PixelChange> changed) override {
        if (record >= frame_record_ + records_per_frame_) {
            frame(false);
            frame_record_ = record - record % records_per_frame_;
        }
        for (const PixelChange& p : changed) {
            pixels_[static_cast<std::size_t>(p.y * width_ + p.x)] = p.value;
            changed_.add(p.x, p.y);
        }
    }

    // A frame of what changed since the last one (the whole picture the first time).
    void frame(bool last) {
        if (first_) changed_ = {0, 0, width_ - 1, 199};
        first_ = false;
        if (changed_.empty() && !last) return;
        if (changed_.empty()) changed_ = {0, 0, 0, 0};
        // The frame rows and columns that show the changed emulated pixels.
        const int x0 = changed_.left * gif_width / width_;
        const int x1 = ((changed_.right + 1) * gif_width + width_ - 1) / width_ - 1;
        const int y0 = changed_.top * gif_height / 200;
        const int y1 = ((changed_.bottom + 1) * gif_height + 199) / 200 - 1;
        gif_.begin_frame(x0, y0, x1 - x0 + 1, y1 - y0 + 1, last ? final_hold_cs : delay_cs_,
                         unchanged);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(x1 - x0 + 1));
        int emulated_y = -1;
        for (int y = y0; y <= y1; ++y) {
            // Each emulated row once: what differs from the frame before, the rest transparent,
            // widened to the frame's columns; the frame rows it spans repeat it.
            if (y * 200 / gif_height != emulated_y) {
                emulated_y = y * 200 / gif_height;
                const std::size_t line = static_cast<std::size_t>(emulated_y * width_);
                for (int x = changed_.left; x <= changed_.right; ++x) {
                    const std::size_t at = line + static_cast<std::size_t>(x);
                    emulated_row_[static_cast<std::size_t>(x)] =
                        shown_[at] == pixels_[at] ? unchanged : pixels_[at];
                    shown_[at] = pixels_[at];
                }
                for (int x = x0; x <= x1; ++x)
                    row[static_cast<std::size_t>(x - x0)] =
                        emulated_row_[source_column_[static_cast<std::size_t>(x)]];
            }
            gif_.row(row);
        }
        changed_ = {};
    }

    void finish() { gif_.finish(); }

  private:
    // The palette's four colours; indexes 4 to 7 (4 is the transparent one) are black.
    static std::array<std::uint32_t, 8> palette(const DrawingTrace& finished) {
        const std::array<std::uint32_t, 4> rgb = finished.colours();
        std::array<std::uint32_t, 8> colours{};
        std::copy(rgb.begin(), rgb.end(), colours.begin());
        return colours;
    }

    GifStream gif_;
    int width_;
    int delay_cs_;
    int records_per_frame_;
    int frame_record_ = 0;              // the first record of the frame being gathered
    std::vector<std::uint8_t> pixels_;  // the picture as the records so far drew it
    std::vector<std::uint8_t> shown_;   // as the frames so far show it (unchanged: none yet)
    std::array<std::uint8_t, 640> emulated_row_{};          // a frame row's values, by emulated x
    std::array<std::uint16_t, gif_width> source_column_{};  // the emulated x of each frame x
    Rect changed_;
    bool first_ = true;
};

// Hears the steps, without their pixels, and keeps none of them.
struct Unheard : StepListener {
    void step(const DrawnPrimitive&, int, const TracedRecord&,
              std::span<const PixelChange>) override {}
    bool wants_pixels(PrimitiveKind, bool) const override { return false; }
};

}  // namespace

void write_gif_animation(const ExportSource& source, int records_per_second, ByteSink& out) {
    // The number of records sets the pace and the finished picture's registers the palette:
    // a replay to learn them, then one that is animated as it draws.
    Unheard unheard;
    const DrawingTrace finished = trace_input(source, unheard);
    const int records = std::max(finished.records, 1);
    const int pace =
        records_per_second > 0
            ? records_per_second
            : std::max(default_pace, (records + default_seconds - 1) / default_seconds);
    const int frames_per_second =
        std::min(pace, records_per_second > 0 ? most_frames_per_second : default_frames_per_second);
    const int records_per_frame = (pace + frames_per_second - 1) / frames_per_second;
    const int delay_cs = std::max(2, static_cast<int>(std::lround(100.0 / frames_per_second)));

    Animation animation(finished, delay_cs, records_per_frame, out);
    ExportSource shown = source;
    shown.mode = finished.mode;
    trace_input(shown, animation);
    animation.frame(true);
    animation.finish();
}
