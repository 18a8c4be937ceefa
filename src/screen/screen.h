#pragma once
// What every command shows on the picture: the cursor image, the coordinate read-out, the
// colour bar and palette, and the prompt window its dialogs are asked in.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "session/program.h"

// cursor position (this folder owns the cursor and the display sub-records): the cursor,
// where its image stands, and the reference point
void set_cursor(Session& s, float x, float y);
void set_cursor_shown(Session& s, float x, float y);
void set_reference(Session& s, float x, float y);

// the drawing colour, background and palette numbers (apply_palette puts them in the registers)
void set_drawing_colour(Session& s, int colour);
void set_background(Session& s, float background);
void set_palette(Session& s, float palette);
// From now on the picture is the drawing alone, without the colour bar and the read-out (an
// export's or an import's replay).
void show_drawing_only(Session& s);

// cursor image and read-out
void show_cursor(Program& p);                      // XOR the cursor image at the cursor position
void xor_cursor_at(Program& p, float x, float y);  // the same, centred on (x, y)
void show_coordinates(Program& p);
// The pixel of the display mode under a pointer key's point of the video image; nothing for
// any other key.
std::optional<PointerPoint> pointer_pixel(const Session& s, std::string_view key);

// colour bar, palette registers and the blank margins of a clean view
void draw_colour_bar(Program& p);
void apply_palette(Program& p);
// The session's palette and background in either mode, as Shift-F2 and then Shift-F1 set
// them: in 640x200 the palette picks the mode control and the background the lit colour.
void apply_screen_colours(Program& p);
// A screen image's kept colours, for the mode it was made in (a file of the other mode, or
// without them, leaves the colours as they are).
void apply_image_colours(Program& p, const std::optional<ImageColours>& colours);
void blank_margins(Program& p);
// The colour bar, the read-out and the cursor image back on the picture, after a command that
// took them away (a clean view, a screen image loaded over them).
void show_interface(Program& p);

// display mode: 1 is 320x200 in four colours, 2 640x200 in two; sets the adapter's mode,
// x_max and the drawing colour (3 or 1)
void set_display_mode(Program& p, int mode);
// The column just right of the screen's middle, where the cursor goes home: 160 or 320.
float home_column(const Session& s);

// ---- prompt window
struct WindowRect {
    int left, top, right, bottom;  // the shadow takes the last 5 pixels of each
};
enum class WindowStyle {
    block = 1,         // the rectangle under the window is kept and put back
    whole_screen = 2,  // the whole screen is kept in the save buffer and moved back
};
// An open prompt window: framed, with its shadow, over the picture from the moment it is
// made; the picture under it comes back when it closes, by close() or at the end of its
// scope. A scope left by an exception (a cancelled command, a fault, the end of the program)
// leaves the screen as it stands. Style-1 windows share one saved block, so one may stand
// inside another only if the inner one keeps the whole screen.
class PromptWindow {
  public:
    PromptWindow(Program& p, WindowRect rect, WindowStyle style);
    ~PromptWindow();
    PromptWindow(const PromptWindow&) = delete;
    PromptWindow& operator=(const PromptWindow&) = delete;
    void close();
    // A clean window for asking again: the shadow and the frame drawn over what was typed.
    void clear();

  private:
    Program& p_;
    WindowRect rect_;
    WindowStyle style_;
    int exceptions_at_open_;
    bool open_ = true;
};
// The frame and the blank inside of a window, without its shadow; nothing is kept.
void draw_window_frame(Program& p, WindowRect rect);
// A dialog line: text at a text row and column.
void print_at(Program& p, int row, int column, std::string_view text);
struct DialogLine {
    int row, column;
    std::string_view text;
};
// A dialog's lines, in the order given.
void print_lines(Program& p, std::initializer_list<DialogLine> lines);
// Reads an answer at the text cursor inside the open window: typing stops at its frame, or,
// for an answer allowed to be `longest` characters, scrolls within it.
std::string input_in_window(Program& p, std::string_view prompt, InputKind kind,
                            std::optional<std::size_t> longest = std::nullopt);
// The file window of the load and save commands, (59,82)-(right,119).
WindowRect file_window(int right);
// Asks "File name" under the title in the open file window.
std::string ask_file_name(Program& p, const char* title);
// Columns left for an answer typed after `prompt` (and "? ") at the text cursor, up to and
// including `last_column`.
std::size_t answer_room(const Program& p, std::string_view prompt, InputKind kind, int last_column);
