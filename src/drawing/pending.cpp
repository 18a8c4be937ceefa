// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "drawing/drawing.h"

// Gives each command an empty body, so a caller links and runs on at once while nothing is drawn,
// no key is read and the session stays as it was.
void show_cursor(Program&) {}
void move_cursor(Program&) {}
void home_cursor(Program&) {}
void set_reference_point(Program&) {}
void toggle_coordinates(Program&) {}
void show_coordinates(Program&) {}
void draw_colour_bar(Program&) {}
void apply_palette(Program&) {}
void blank_margins(Program&) {}
void change_background(Program&) {}
void change_palette(Program&) {}
void display_types(Program&) {}
void prepare_hardcopy(Program&) {}
void hires_view(Program&) {}
void select_colour(Program&) {}
void line_command(Program&) {}
void circle_command(Program&) {}
void paint_command(Program&) {}
void area_delete(Program&) {}
void box_command(Program&) {}
void get_command(Program&) {}
void put_command(Program&) {}
// No menu opens, so the action in force stays and no change of it is recorded.
void action_menu_command(Program&) {}
