#pragma once
// The services through which the program reaches the emulated PC (platform/machine.h: the
// colour graphics adapter, the keyboard, the speaker and the disk): graphics, text and line
// input, sound and files. Failures are thrown as Fault.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adapter.h"
#include "platform/disk.h"
#include "platform/drawing_observer.h"
#include "platform/fault.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/screen_image.h"
#include "platform/sound_services.h"

// A picture block made by get_block: width in bits (word), height in rows (word), then the
// rows, each a whole number of bytes packed from the most significant bit.
using BlockArray = std::span<std::uint8_t>;
using ConstBlockArray = std::span<const std::uint8_t>;

enum PutAction { put_pset = 0, put_preset = 1, put_xor = 2, put_or = 3, put_and = 4 };

enum class InputKind {
    text_item,    // one item: leading blanks dropped, quotes allowed, no comma outside quotes
    number_item,  // one item that must read as a number
    whole_line    // the whole line, commas included; no "? "
};

constexpr int text_page_size = 4000;  // 80x25 cells of character and attribute
using TextPage = std::array<std::uint8_t, text_page_size>;

class DisplayServices {
  public:
    // The services keep no state of the PC's own: the machine outlives them.
    DisplayServices(Host& host, Machine& machine);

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
    // The emulated PC's state that these services work on.
    const Machine& machine() const { return machine_; }
    Machine& machine() { return machine_; }

    // ---- text output
    // cursor_shown: whether the text cursor shows outside line input, which always shows it
    // while it waits for keys and gives back this choice when it returns.
    void locate(int row, int column, std::optional<bool> cursor_shown = std::nullopt);
    void print_text(std::string_view text, bool line_end = false);
    // A number as the program prints it: sign position, digits, one trailing blank.
    void print_number(double value, bool line_end = false);
    // Each value right-aligned in the picture's "#" positions ("####.## ", "###.###").
    void print_formatted(std::string_view picture, std::initializer_list<double> values,
                         bool line_end = false);
    // The text cursor. Right after a character in the last column, text_column() is one past
    // it: the wrap to the next row happens when the next character comes.
    int text_row() const { return machine_.cursor.row; }
    int text_column() const { return machine_.cursor.column; }

    // ---- keyboard
    std::string read_key();  // "" when no key waits; one character; or "\0" + code
    char wait_key();         // one character; an extended key gives 0 and its code is dropped
    // After a close request every wait ends as Esc ends it, and line input gives an empty
    // answer at once, until the main loop takes the request to ask the exit question.
    bool close_requested() const { return machine_.close_requested; }
    bool take_close_request() { return std::exchange(machine_.close_requested, false); }
    // Without `max_length` a line holds up to 255 characters. A dialog passes the room its
    // window leaves for the answer: typing stops there, and a refused answer is asked again
    // in place, with a beep, instead of below the window. With `field_columns` narrower
    // than `max_length` the echo stays within that many columns and scrolls.
    std::string input_line(std::string_view prompt, InputKind kind,
                           std::optional<std::size_t> max_length = std::nullopt,
                           std::optional<std::size_t> field_columns = std::nullopt);
    void set_num_lock();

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

    SoundServices sound;
    // The PC's random generator: the next number in [0, 1).
    double random_unit();

    // ---- buffers
    void screen_buffer_move(int direction);  // non-zero: screen to buffer; 0: back
    const std::vector<std::uint8_t>& save_buffer() const { return machine_.save_buffer; }
    void show_text_page(const TextPage& page);  // the whole 80x25 text screen at once

    // ---- disk
    void open_file(int number, std::string_view name, FileMode mode);
    std::string read_item(int number, std::size_t max_length = Disk::longest_item);
    void write_item(int number, std::string_view text);
    bool end_of_file(int number);
    void close_files(std::optional<int> number = std::nullopt);
    void list_files(std::string_view pattern);
    void delete_file(std::string_view name);
    void save_screen_image(std::string_view name, int offset, int length);
    // The colours the file keeps in its filler, if any (platform/screen_image.h).
    std::optional<ImageColours> load_screen_image(std::string_view name, int offset);
    [[noreturn]] void end_program();
    Disk& disk() { return machine_.disk; }

    Host& host() { return host_; }

    // The adapter, the screen and device state of another machine (not its host, disk or
    // observer): a session prepared once can be started from again and again.
    void take_state_of(const DisplayServices& other);

    // ---- watching the picture: the observer hears of each primitive drawn on it and the
    // pixels that changed (nullptr: nobody watches, and drawing costs nothing extra)
    void set_drawing_observer(DrawingObserver* observer) { observer_ = observer; }

  private:
    // Keeps rows top..bottom as they stand before a primitive changes them.
    // Columns left..right (pixels) of rows top..bottom may change: only they are compared.
    void begin_watch(int top, int bottom, int left = 0, int right = 639);
    // Tells the observer what was drawn and which of the kept rows' pixels changed.
    void end_watch(const DrawnPrimitive& primitive);
    void put_char(std::uint8_t ch);  // one character at the text cursor
    // The adapter's cursor to the cell where the next character goes.
    void place_cursor();
    void newline();
    int clamp_x(int x) const;
    int clamp_y(int y) const;
    int pick_colour(int colour);  // 4 or more: the previous drawing colour
    void set_pixel(int x, int y, int value);
    void require_graphics() const;
    // The outline or the filled box: one clamp, one watch, two ways of setting the rows.
    void box(int x1, int y1, int x2, int y2, int colour, bool filled);

    Host& host_;
    Machine& machine_;
    DrawingObserver* observer_ = nullptr;
    int watch_top_ = 0, watch_bottom_ = -1;
    int watch_first_byte_ = 0, watch_last_byte_ = 79;
    std::vector<std::uint8_t> watched_rows_;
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

inline void DisplayServices::set_pixel(int x, int y, int value) {
    put_pixel(machine_.adapter.memory, machine_.screen_mode == 2, x, y, value);
}
