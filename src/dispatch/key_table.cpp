// The function-key table: extended codes 59..68 (F1..F10) and 84..113 (Shift-, Ctrl- and
// Alt-F1..F10), each row one command. Adding a command is adding a row.
#include <array>

#include "deform/deform.h"
#include "dispatch/dispatch.h"
#include "drawing/drawing.h"
#include "export/export.h"
#include "files/files.h"
#include "help/help.h"
#include "lettering/lettering.h"
#include "platform/keys.h"
#include "player/player.h"
#include "text/text.h"
#include "vector/vector.h"

namespace {

constexpr std::array<KeyBinding, 40> key_table{{
    {59, nullptr, select_colour},        // F1   colour 0
    {60, nullptr, select_colour},        // F2   colour 1
    {61, nullptr, select_colour},        // F3   colour 2
    {62, nullptr, select_colour},        // F4   colour 3
    {63, nullptr, line_command},         // F5   line to the reference point
    {64, nullptr, line_command},         // F6   dot to dot
    {65, circle_command},                // F7
    {66, paint_command},                 // F8
    {67, home_cursor},                   // F9
    {68, set_reference_point},           // F10
    {84, change_background},             // Shift-F1
    {85, change_palette},                // Shift-F2
    {86, get_command},                   // Shift-F3
    {87, area_delete},                   // Shift-F4
    {88, box_command},                   // Shift-F5
    {89, plot_drawing},                  // Shift-F6
    {90, put_command},                   // Shift-F7
    {91, action_menu_command},           // Shift-F8
    {92, display_types},                 // Shift-F9
    {93, nullptr, file_lists},           // Shift-F10 vector files
    {94, load_vector_file},              // Ctrl-F1
    {95, nullptr, save_vector_file},     // Ctrl-F2
    {96, delete_command},                // Ctrl-F3
    {97, deform_dialog},                 // Ctrl-F4
    {98, execute_list},                  // Ctrl-F5
    {99, screen_load},                   // Ctrl-F6
    {100, screen_save},                  // Ctrl-F7
    {101, change_drive},                 // Ctrl-F8
    {102, toggle_coordinates},           // Ctrl-F9
    {103, creation_toggle},              // Ctrl-F10
    {104, prepare_hardcopy},             // Alt-F1
    {105, exit_command},                 // Alt-F2
    {106, enter_text},                   // Alt-F3
    {107, replace_text},                 // Alt-F4
    {108, nullptr, file_lists},          // Alt-F5 font library
    {109, nullptr},                      // Alt-F6 unassigned
    {110, show_credits},                 // Alt-F7
    {111, undo_last},                    // Alt-F8
    {112, hires_view},                   // Alt-F9
    {113, clear_session},                // Alt-F10
}};

// Each range is contiguous, so a row is found by position.
constexpr int table_row(int code) {
    if (!is_function_key(code)) return -1;
    return code <= keys::f10 ? code - keys::f1 : code - keys::shift_f1 + 10;
}

constexpr bool rows_in_order() {
    for (int code = 0; code < 256; ++code) {
        const int row = table_row(code);
        if (row >= 0 && key_table[static_cast<std::size_t>(row)].code != code) return false;
    }
    return true;
}
static_assert(rows_in_order(), "key table rows must follow the code order");

}  // namespace

const KeyBinding* key_binding(int code) {
    const int row = table_row(code);
    return row < 0 ? nullptr : &key_table[static_cast<std::size_t>(row)];
}

bool run_key_command(Program& p, int code) {
    const KeyBinding* binding = key_binding(code);
    if (binding == nullptr) return false;
    if (binding->command != nullptr) {
        binding->command(p);
    } else if (binding->shared != nullptr) {
        binding->shared(p, code);
    } else {
        return false;
    }
    return true;
}
