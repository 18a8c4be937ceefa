#pragma once
// What every command shows on the picture: the cursor image, the coordinate read-out, the
// colour bar and palette, and the prompt window its dialogs are asked in.
#include <optional>
#include <string>
#include <string_view>

#include "session/program.h"

// cursor image and read-out
void show_cursor(Program& p);  // XOR the cursor image at the cursor position
void xor_cursor_at(Program& p, float x, float y);  // the same, centred on (x, y)
void show_coordinates(Program& p);
// The pixel of the display mode under a pointer key's point of the video image; nothing for
// any other key.
std::optional<PointerPoint> pointer_pixel(const Session& s, std::string_view key);

// colour bar, palette registers and the blank margins of a clean view
void draw_colour_bar(Program& p);
void apply_palette(Program& p);
void blank_margins(Program& p);

// prompt window over window_left..window_bottom, by window_style / window_restore
void open_prompt_window(Program& p);
void draw_window_frame(Program& p);
void close_prompt_window(Program& p);
// Sets the window rectangle and style in one call.
void set_window(Program& p, float left, float top, float right, float bottom, int style);
// A dialog line: text at a text row and column.
void print_at(Program& p, int row, int column, std::string_view text);
// Reads an answer at the text cursor inside the open window: typing stops at its frame, or,
// for an answer allowed to be `longest` characters, scrolls within it.
std::string input_in_window(Program& p, std::string_view prompt, InputKind kind,
                            std::optional<std::size_t> longest = std::nullopt);
// The file window of the load and save commands: opens it at (59,82)-(right,119) with its
// title and asks "File name"; the window stays open.
std::string ask_file_name(Program& p, float window_right, const char* title);
// Columns left for an answer typed after `prompt` (and "? ") at the text cursor, up to and
// including `last_column`.
std::size_t answer_room(const Program& p, std::string_view prompt, InputKind kind, int last_column);
