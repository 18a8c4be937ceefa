// The function-key table: extended codes 59..68 (F1..F10) and 84..113 (Shift-, Ctrl- and
// Alt-F1..F10), built from the commands' bindings in code order. Adding a command is adding
// its binding and its row.
#include <array>

#include "commands/commands.h"
#include "platform/keys.h"

namespace {

constexpr KeyBinding unassigned_alt_f6{109};

constexpr std::array<KeyBinding, 40> key_table{{
    colour_0_key,      colour_1_key,    colour_2_key,    colour_3_key,      line_key,
    dot_to_dot_key,    circle_key,      paint_key,       home_cursor_key,   reference_point_key,
    background_key,    palette_key,     get_key,         area_delete_key,   box_key,
    plot_key,          put_key,         action_menu_key, display_types_key, vector_files_key,
    load_key,          save_key,        delete_key,      deform_key,        execute_key,
    screen_load_key,   screen_save_key, drive_key,       coordinates_key,   creation_key,
    hardcopy_key,      exit_key,        enter_text_key,  replace_text_key,  font_files_key,
    unassigned_alt_f6, credits_key,     undo_key,        hires_view_key,    clear_key,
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
