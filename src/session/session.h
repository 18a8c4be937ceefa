#pragma once
// The one record of session state. A default Session is the start-up state.
// Each subsystem adds the fields it owns in its own section below.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TextList = std::array<std::string, 101>;

struct Session {
    // ---- display mode and colours
    float display_mode = 1;
    float x_max = 319;
    float background = 8;
    float palette = 0;
    float colour = 3;

    // ---- graphics cursor and reference point
    float coordinate_display = 1;
    float cursor_x = 160, cursor_y = 100;
    float cursor_shown_x = 160, cursor_shown_y = 100;
    float ref_x = 160, ref_y = 100;

    // ---- variable cursor frame
    float frame_left = 160, frame_top = 90, frame_right = 170, frame_bottom = 100;
    float shown_left = 160, shown_top = 90, shown_right = 170, shown_bottom = 100;
    float frame_step = 10;
    std::vector<std::uint8_t> frame_top_edge = std::vector<std::uint8_t>(84);
    std::vector<std::uint8_t> frame_bottom_edge = std::vector<std::uint8_t>(84);
    std::vector<std::uint8_t> frame_left_edge = std::vector<std::uint8_t>(204);
    std::vector<std::uint8_t> frame_right_edge = std::vector<std::uint8_t>(204);

    // ---- block copy
    std::vector<std::uint8_t> copy_block = std::vector<std::uint8_t>(16004);
    float block_left = 0, block_top = 0, block_right = 0, block_bottom = 0;
    float paint_colour = 0, border_colour = 0;
    int put_action = 2;
    int action_menu_pos = 2;
    std::string action_menu = " PSET   PRESET   XOR     OR     AND";

    // ---- interface images captured at start-up
    std::vector<std::uint8_t> cursor_sprite = std::vector<std::uint8_t>(22);
    std::vector<std::uint8_t> menu_highlight = std::vector<std::uint8_t>(162);
    std::vector<std::uint8_t> colour_marker = std::vector<std::uint8_t>(44);

    // ---- files and creation mode
    std::string default_drive = "A:";
    float create_mode = 1;

    // ---- deformation
    float deform_bypass = 1;
    float deform_scale_x = 1, deform_scale_y = 1;
    float deform_centre_x = 160, deform_centre_y = 100;
    float deform_translation_x = 0, deform_translation_y = 0;
    float deform_rotation = 0, deform_angle = 0;
    float replay_sin = 0, replay_cos = 0, record_sin = 0, record_cos = 0;
    float circle_scale_x = 1, circle_scale_y = 1;

    // ---- command list and text list
    std::array<std::string, 101> command_list{"    `"};
    float command_index = 0;
    std::string record_letter;  // the last record's letter, as undo looks for it
    TextList text_list{};
    float text_count = 0;
    float link_count = 0;
    std::string vector_file_name;

    // ---- keys
    std::string key_text;
    float key_char = 0, key_scan = 0;

    // ---- prompt window and disk error trap
    float window_left = 0, window_top = 0, window_right = 0, window_bottom = 0;
    int window_style = 1;
    int window_restore = 1;
    std::vector<std::uint8_t> window_block = std::vector<std::uint8_t>(8004);
    int file_kind = 0;
    int file_operation = 0;
    int delete_pending = 0;
    int trapped_fault = 0;  // the code of the last fault the disk error trap reported

    // ---- drawing and recording
    // Set when record_command refused a record (the list is full and no link could be made):
    // the fields that follow for the same record are dropped with it.
    bool record_refused = false;

    // ---- player (vector)
    int apply_header = 0;      // 1 while a file load replays its list: the header sets colours
    int play_pos = 1;          // position of the next record letter in the current element
    std::string last_letter;   // the last character met at a record position
    // 1 while the continuation of a linked drawing is replayed: the screen and the drawing
    // state of the part before it carry on instead of starting afresh.
    int replay_continues = 0;
    // An export's replay: the picture is the drawing alone, without the colour bar and the
    // coordinate read-out that the program shows beside it.
    bool drawing_only = false;
    float record_length = 0;   // characters the last undo removed
    // ---- text and fonts
    TextList glyph_table{};      // 1..99: glyphs of codes 32..130; 100: the cell-size item
    std::string font_file_name;  // "font." or "FONT." and the extension; empty: none loaded
    float cell_width = 0, cell_height = 0;
    float pen_x = 0, pen_y = 0, target_x = 0, target_y = 0;
    float origin_x = 0, origin_y = 0;
    float text_scale_x = 1, text_scale_y = 1;
    float text_angle = 0;
    char stroke_direction = 0;  // U E R F D G L H, or 0 for none yet
    TextList typed_text{};
    std::string font_ext;
    // 1 while the most recent text was entered in screen-create mode: it is kept in slot 0 so
    // that the text records stay paired with the "X" records of the list.
    int loose_text = 0;
    // ---- file dialogs and help
    int list_section = 0;       // 1 while the vector files are listed, 2 the screen images
    int help_choice = 0;        // the digit typed at the help menu
    int help_screen_index = 0;  // help_choice - 1, the page shown
    // ---- robustness
    // The picture without the most recent text, as a whole-screen block, and the slot and
    // record of the text it belongs to: Alt-F4 brings it back even when a dialog has used the
    // shared save buffer since (empty until a text is placed).
    std::vector<std::uint8_t> text_picture;
    int text_picture_index = 0;
    std::string text_picture_record;
    // The picture before the last fill, as a whole-screen block: undo in screen-create mode
    // puts it back even when a window or a page has used the shared save buffer since (empty
    // until a fill is made).
    std::vector<std::uint8_t> fill_picture;
};
