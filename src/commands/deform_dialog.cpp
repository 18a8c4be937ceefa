// Ctrl-F4: deformation on or off, and the seven settings edited row by row.
#include <cmath>

#include "commands/commands.h"
#include "deform/deform.h"
#include "platform/number_text.h"
#include "screen/screen.h"

namespace {

// Asks for the bypass number and, unless it is then 1, opens a second window where an arrow picks
// a row and Enter edits it. Each accepted value goes into the session's deformation at once, so
// Esc leaves the settings without undoing anything. The row numbers tie it together: they place
// the text, limit the arrow and select the setting, so they must change together. On the way out
// the rotation is prepared again and the coordinate read-out refreshed, whether or not the
// settings were opened.
constexpr int first_row = 5;
constexpr int last_row = 17;
constexpr int arrow_column = 22;
constexpr int rotation_row = 13;
constexpr float degrees_per_radian = 57.29747f;

// The rows that edit a setting (the rotation's row has its own rule).
constexpr struct {
    int row;
    float Deformation::*setting;
} setting_rows[] = {{5, &Deformation::translation_x}, {6, &Deformation::translation_y},
                    {9, &Deformation::centre_x},      {10, &Deformation::centre_y},
                    {16, &Deformation::scale_x},      {17, &Deformation::scale_y}};

// The setting edited on a row; nullptr for rows without one.
float Deformation::*setting_of_row(int row) {
    // Rows between the settings, such as 7 or 12, end in nullptr, and so does rotation row 13,
    // which the caller must handle first.
    for (const auto& row_setting : setting_rows)
        if (row_setting.row == row) return row_setting.setting;
    return nullptr;
}

// The number follows the label without a new locate: a two-character label at column 2 puts it at
// column 4, where read_row starts clearing.
void print_setting(Program& p, int row, const char* label, float value) {
    print_at(p, row, 2, label);
    p.pc.text.print_number(value);
}

void print_settings(Program& p) {
    const Session& s = p.session;
    print_at(p, 2, 8, "Deform mode");
    print_at(p, 4, 2, "TRANSLATION");
    print_setting(p, 5, "X=", s.deform.translation_x);
    print_setting(p, 6, "Y=", s.deform.translation_y);
    print_at(p, 8, 2, "CENTER OF SCREEN");
    print_setting(p, 9, "X=", s.deform.centre_x);
    print_setting(p, 10, "Y=", s.deform.centre_y);
    p.pc.text.print_text(" ");
    print_at(p, 12, 2, "ROTATION (degrees)");
    p.pc.text.locate(rotation_row, 4);
    p.pc.text.print_formatted("###.###", {s.deform.rotation * degrees_per_radian});
    print_at(p, 15, 2, "SCALING");
    print_setting(p, 16, "X=", s.deform.scale_x);
    print_setting(p, 17, "Y=", s.deform.scale_y);
}

// Clears the row's value and reads the new one there; an empty or non-numeric answer is 0.
float read_row(Program& p, int row) {
    print_at(p, row, 4, "          ");
    p.pc.text.locate(row, 5);
    return read_number(input_in_window(p, "", InputKind::text_item));
}

void edit_row(Program& p, int row) {
    Session& s = p.session;
    if (row == rotation_row) {
        const float degrees = read_row(p, row);
        // Tested before storing, because an abandoned input would otherwise be taken as a number,
        // 0 if empty, and replace the setting.
        if (p.pc.text.close_requested()) return;  // the setting stays as it was
        set_rotation_degrees(s, static_cast<double>(degrees));
        p.pc.text.locate(row, 4);
        p.pc.text.print_formatted("###.###", {degrees});
        p.pc.text.print_text("   ");
        return;
    }
    float Deformation::*setting = setting_of_row(row);
    if (setting == nullptr) return;
    float value = read_row(p, row);
    if (p.pc.text.close_requested()) return;
    // A scale of 0 would make the recording transform divide by zero.
    if (value == 0 && (row == 16 || row == 17)) value = 1;
    set_deform_setting(s, setting, value);
    p.pc.text.locate(row, 4);
    p.pc.text.print_number(value);
    p.pc.text.print_text("   ");
}

void settings_window(Program& p) {
    PromptWindow window(p, {3, 0, 206, 150}, WindowStyle::whole_screen);
    print_settings(p);
    int arrow_row = first_row;
    int previous_arrow_row = first_row;
    print_at(p, arrow_row, arrow_column, "<--");
    for (;;) {
        const char key = p.pc.text.wait_key();
        if (key == 27) break;
        if (key == 13) {
            edit_row(p, arrow_row);
            continue;
        }
        // Both ends wrap: + on row 17 goes to 5, - on row 5 goes to 17. The arrow also stops on
        // rows without a setting, where Enter changes nothing.
        if (key == '+') arrow_row = arrow_row == last_row ? first_row : arrow_row + 1;
        if (key == '-') arrow_row = arrow_row == first_row ? last_row : arrow_row - 1;
        // Erasing comes before drawing: after a key that moves nothing both rows are equal, and
        // the reverse order would wipe the arrow.
        print_at(p, previous_arrow_row, arrow_column, "   ");
        print_at(p, arrow_row, arrow_column, "<--");
        previous_arrow_row = arrow_row;
    }
}

}  // namespace

void deform_dialog(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, {136, 125, 256, 195}, WindowStyle::block);
    print_lines(p, {{18, 20, "Deform mode"}, {20, 19, "0-DEFORM MODE"}, {21, 19, "1-BYPASS"}});
    p.pc.text.locate(23, 20);
    p.pc.text.print_number(s.deform.bypass);
    p.pc.text.print_text(" ");
    const std::string answer = input_in_window(p, "", InputKind::text_item);
    // An empty answer keeps the current number; without this test it would be read as 0.
    if (!answer.empty()) set_bypass(s, read_number(answer));
    if (s.deform.bypass != 1) settings_window(p);
    prepare_rotation(s);
    window.close();
    show_coordinates(p);
}
