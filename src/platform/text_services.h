#pragma once
// Text on the screen and what the keyboard gives: text at the text cursor (characters on the
// picture in the graphics modes), keys, and typed answers. Failures are thrown as Fault.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fault.h"
#include "platform/graphics_services.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/sound_services.h"

enum class InputKind {
    text_item,    // one item: leading blanks dropped, quotes allowed, no comma outside quotes
    number_item,  // one item that must read as a number
    whole_line    // the whole line, commas included; no "? "
};

constexpr int text_page_size = 4000;  // 80x25 cells of character and attribute
using TextPage = std::array<std::uint8_t, text_page_size>;

class TextServices {
  public:
    // Characters drawn on the picture go through the graphics' watch; a full answer field
    // beeps.
    TextServices(Host& host, Machine& machine, GraphicsServices& graphics, SoundServices& sound)
        : host_(host), machine_(machine), graphics_(graphics), sound_(sound) {}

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
    void show_text_page(const TextPage& page);  // the whole 80x25 text screen at once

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

  private:
    void put_char(std::uint8_t ch);  // one character at the text cursor
    // The adapter's cursor to the cell where the next character goes.
    void place_cursor();
    void newline();

    Host& host_;
    Machine& machine_;
    GraphicsServices& graphics_;
    SoundServices& sound_;
};
