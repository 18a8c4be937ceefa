#pragma once
// The colour graphics adapter's services: screen modes, colours and registers, the drawing
// primitives, picture blocks, the screen save buffer, and the watch that tells a drawing
// observer what each primitive changed. Failures are thrown as Fault.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/adapter.h"
#include "platform/drawing_observer.h"
#include "platform/fault.h"
#include "platform/machine.h"

// A picture block made by get_block: width in bits (word), height in rows (word), then the
// rows, each a whole number of bytes packed from the most significant bit.
using BlockArray = std::span<std::uint8_t>;
using ConstBlockArray = std::span<const std::uint8_t>;

enum PutAction { put_pset = 0, put_preset = 1, put_xor = 2, put_or = 3, put_and = 4 };

class GraphicsServices {
  public:
    // The services keep no state of the PC's own: the machine outlives them. The PC starts
    // in 320x200.
    explicit GraphicsServices(Machine& machine);

    // ---- adapter and screen
    void set_screen_mode(int mode);  // 0 text 80x25, 1 320x200, 2 640x200
    void clear_screen();
    // Graphics: colour select from background (0..31) and/or palette (0, 1).
    void set_colors(std::optional<int> background, std::optional<int> palette);
    // Text mode: attribute for later text.
    void set_text_colors(int foreground, int background);
    void set_mode_control(std::uint8_t value);
    void set_color_select(std::uint8_t value);
    int screen_mode() const { return machine_.screen_mode; }
    const Adapter& adapter() const { return machine_.adapter; }

    // ---- drawing (graphics modes; text mode raises 5)
    void draw_line(int x1, int y1, int x2, int y2, int colour);
    void draw_line_to(int x2, int y2, int colour);  // from the last point
    void draw_box(int x1, int y1, int x2, int y2, int colour);
    void fill_box(int x1, int y1, int x2, int y2, int colour);
    void plot(int x, int y, int colour);
    int read_pixel(int x, int y) const;  // -1 off the screen
    void draw_circle(int cx, int cy, int radius, int colour,
                     std::optional<double> aspect = std::nullopt);
    // Fault 7 when its working memory runs out (what was painted stays). A border of 4 or
    // more is taken as its low bits (low bit in 640x200), like a pixel value.
    void flood_fill(int x, int y, int paint, int border);
    // Fault 5 when the block would exceed the capacity.
    void get_block(int x1, int y1, int x2, int y2, BlockArray block);
    // Fault 5 when the block is empty, shorter than its header says, or would not fit.
    void put_block(int x, int y, ConstBlockArray block, int action);
    // C, M (B and N prefixes), U D L R E F G H; fault 5 on a letter or number it cannot read.
    void draw_macro(std::string_view commands);
    int last_x() const { return machine_.pen.x; }
    int last_y() const { return machine_.pen.y; }

    // ---- the save buffer
    void screen_buffer_move(int direction);  // non-zero: screen to buffer; 0: back
    const std::vector<std::uint8_t>& save_buffer() const { return machine_.save_buffer; }

    // ---- watching the picture: the observer hears of each primitive drawn on it and the
    // pixels that changed (nullptr: nobody watches, and drawing costs nothing extra)
    void set_drawing_observer(DrawingObserver* observer) { observer_ = observer; }
    // Whatever changes display memory in a graphics mode brackets the change with these: the
    // text output's characters and scrolling and a loaded screen image as well as the
    // primitives here. Keeps rows top..bottom as they stand before a change of the kind, if the
    // observer wants its pixels; columns left..right (pixels) of them may change: only they
    // are compared.
    void begin_watch(PrimitiveKind kind, int top, int bottom, int left = 0, int right = 639);
    // Tells the observer what was drawn and which of the kept rows' pixels changed.
    void end_watch(const DrawnPrimitive& primitive);

  private:
    int clamp_x(int x) const;
    int clamp_y(int y) const;
    int pick_colour(int colour);  // 4 or more: the previous drawing colour
    void set_pixel(int x, int y, int value);
    void require_graphics() const;
    // The outline or the filled box: one clamp, one watch, two ways of setting the rows.
    void box(int x1, int y1, int x2, int y2, int colour, bool filled);
    // Whether the observer wants the pixels of a change of the kind: then the bytes it may
    // change in each row (watched_bytes_) are kept by keep_watched_rows before it is made.
    bool start_watch(PrimitiveKind kind);
    void keep_watched_rows(int top, int bottom);

    Machine& machine_;
    DrawingObserver* observer_ = nullptr;
    bool watching_pixels_ = false;
    int watch_top_ = 0, watch_bottom_ = -1;
    struct WatchedBytes {
        std::uint8_t first = 0, last = 79;
    };
    std::array<WatchedBytes, 200> watched_bytes_{};  // by row
    std::vector<std::uint8_t> watched_rows_;         // 80 bytes a row, as they stood
    std::vector<PixelChange> changes_;
};

// One pixel of display memory in 320x200 (two bits) or 640x200 (one bit). Inline, as lines,
// boxes, circles and lettering set every pixel through it; a caller looping over many pixels
// passes the mode in a local, which a store to memory cannot change.
inline void put_pixel(DisplayMemory& memory, bool one_bit, int x, int y, int value) {
    std::uint8_t& byte =
        memory[scan_line_offsets[static_cast<std::size_t>(y)] + (one_bit ? x >> 3 : x >> 2)];
    // The pixel's bits in its byte (the leftmost pixel highest), and the value in every pixel.
    const unsigned mask = one_bit ? 0x80u >> (x & 7) : 0xC0u >> 2 * (x & 3);
    const unsigned bits = one_bit ? ((value & 1) ? 0xFFu : 0u) : (value & 3) * 0x55u;
    byte = static_cast<std::uint8_t>((byte & ~mask) | (bits & mask));
}

inline void GraphicsServices::set_pixel(int x, int y, int value) {
    put_pixel(machine_.adapter.memory, machine_.screen_mode == 2, x, y, value);
}
