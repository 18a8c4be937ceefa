#pragma once
// The commands of the keys: each declared with the key that runs it. A binding names its key's
// extended code; the key table (key_table.cpp) is built from the bindings. One source file per
// command or small family, named after it.
#include <string>

#include "commands/commands.h"
#include "session/program.h"

using Command = void (*)(Program&);
using KeyCommand = void (*)(Program&, int key);  // a command several keys share
struct KeyBinding {
    int code;
    Command command = nullptr;    // a command of this key alone
    KeyCommand shared = nullptr;  // or one told which of its keys ran it
};

// The row of an extended code 59..68 or 84..113 (both commands nullptr: unassigned); nullptr
// for any other code.
const KeyBinding* key_binding(int code);
// Runs the command bound to an extended code; false when none is.
bool run_key_command(Program& p, int code);

// ---- cursor.cpp: the cursor, the reference point and the read-out
// A cursor key (extended code 71..81) or a digit key ("0".."?"), moving `step` pixels.
void move_cursor(Program& p, int key, int step);
// A tap or click: the cursor goes to the pixel by the moves its keys would make, ten pixels
// at a time and then single pixels, across then down (a pixel beyond the bounds: to the
// bound, without the bound tone).
void move_cursor_to(Program& p, PointerPoint pixel);
void home_cursor(Program& p);
void set_reference_point(Program& p);
void toggle_coordinates(Program& p);
inline constexpr KeyBinding home_cursor_key{67, home_cursor};              // F9
inline constexpr KeyBinding reference_point_key{68, set_reference_point};  // F10
inline constexpr KeyBinding coordinates_key{102, toggle_coordinates};      // Ctrl-F9

// ---- colour_and_lines.cpp
void select_colour(Program& p, int key);
void line_command(Program& p, int key);
inline constexpr KeyBinding colour_0_key{59, nullptr, select_colour};   // F1
inline constexpr KeyBinding colour_1_key{60, nullptr, select_colour};   // F2
inline constexpr KeyBinding colour_2_key{61, nullptr, select_colour};   // F3
inline constexpr KeyBinding colour_3_key{62, nullptr, select_colour};   // F4
inline constexpr KeyBinding line_key{63, nullptr, line_command};        // F5 to the reference point
inline constexpr KeyBinding dot_to_dot_key{64, nullptr, line_command};  // F6 dot to dot

// ---- circle.cpp, paint.cpp, box_and_delete.cpp
void circle_command(Program& p);
void paint_command(Program& p);
void area_delete(Program& p);
void box_command(Program& p);
inline constexpr KeyBinding circle_key{65, circle_command};    // F7
inline constexpr KeyBinding paint_key{66, paint_command};      // F8
inline constexpr KeyBinding area_delete_key{87, area_delete};  // Shift-F4
inline constexpr KeyBinding box_key{88, box_command};          // Shift-F5

// ---- block_copy.cpp, action_menu.cpp
void get_command(Program& p);
void put_command(Program& p);
void action_menu_command(Program& p);
inline constexpr KeyBinding get_key{86, get_command};                  // Shift-F3
inline constexpr KeyBinding put_key{90, put_command};                  // Shift-F7
inline constexpr KeyBinding action_menu_key{91, action_menu_command};  // Shift-F8

// ---- background_and_palette.cpp, display_types.cpp, clean_views.cpp
void change_background(Program& p);
void change_palette(Program& p);
void display_types(Program& p);
void prepare_hardcopy(Program& p);
void hires_view(Program& p);
inline constexpr KeyBinding background_key{84, change_background};  // Shift-F1
inline constexpr KeyBinding palette_key{85, change_palette};        // Shift-F2
inline constexpr KeyBinding display_types_key{92, display_types};   // Shift-F9
inline constexpr KeyBinding hardcopy_key{104, prepare_hardcopy};    // Alt-F1
inline constexpr KeyBinding hires_view_key{112, hires_view};        // Alt-F9

// ---- deform_dialog.cpp
void deform_dialog(Program& p);
inline constexpr KeyBinding deform_key{97, deform_dialog};  // Ctrl-F4

// ---- plot_command.cpp: the list replayed as an export replays it, written as HP-GL to a
// file on the default drive named in a file window; records nothing.
void plot_drawing(Program& p);
inline constexpr KeyBinding plot_key{89, plot_drawing};  // Shift-F6

// ---- file_lists.cpp: the vector files (Shift-F10) or the fonts (Alt-F5) of the default
// drive on the text screen; list_picture_files is the delete's list as well.
void file_lists(Program& p, int key);
void list_picture_files(Program& p);
inline constexpr KeyBinding vector_files_key{93, nullptr, file_lists};  // Shift-F10
inline constexpr KeyBinding font_files_key{108, nullptr, file_lists};   // Alt-F5

// ---- vector_file_commands.cpp
void load_vector_file(Program& p);
// Told the key that asked for it: after a link, Ctrl-F2 saves the continuing part under its
// own name without asking.
void save_vector_file(Program& p, int key);
inline constexpr KeyBinding load_key{94, load_vector_file};           // Ctrl-F1
inline constexpr KeyBinding save_key{95, nullptr, save_vector_file};  // Ctrl-F2

// ---- delete_command.cpp, execute_list.cpp, screen_images.cpp
void delete_command(Program& p);
void execute_list(Program& p);
void screen_load(Program& p);
// The rest of Ctrl-F6 once the name is known ("A:ONE.BSC").
void load_screen_file(Program& p, const std::string& name);
void screen_save(Program& p);
inline constexpr KeyBinding delete_key{96, delete_command};     // Ctrl-F3
inline constexpr KeyBinding execute_key{98, execute_list};      // Ctrl-F5
inline constexpr KeyBinding screen_load_key{99, screen_load};   // Ctrl-F6
inline constexpr KeyBinding screen_save_key{100, screen_save};  // Ctrl-F7

// ---- session_dialogs.cpp
void change_drive(Program& p);
// Tells the host which drive names without one use, and its folder (when it is one letter).
void show_default_drive(Program& p);
void creation_toggle(Program& p);
void exit_command(Program& p);
inline constexpr KeyBinding drive_key{101, change_drive};        // Ctrl-F8
inline constexpr KeyBinding creation_key{103, creation_toggle};  // Ctrl-F10
inline constexpr KeyBinding exit_key{105, exit_command};         // Alt-F2

// ---- text_entry.cpp: text typed into the variable cursor's frame, drawn and recorded
void enter_text(Program& p);
void replace_text(Program& p);
inline constexpr KeyBinding enter_text_key{106, enter_text};      // Alt-F3
inline constexpr KeyBinding replace_text_key{107, replace_text};  // Alt-F4

// ---- credits.cpp, undo.cpp, clear_session.cpp
void show_credits(Program& p);
void undo_last(Program& p);
void clear_session(Program& p);
inline constexpr KeyBinding credits_key{110, show_credits};  // Alt-F7
inline constexpr KeyBinding undo_key{111, undo_last};        // Alt-F8
inline constexpr KeyBinding clear_key{113, clear_session};   // Alt-F10

// ---- help_menu.cpp: Alt-H, which the main loop reads beside the function keys
void help_menu(Program& p);
