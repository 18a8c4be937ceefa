#pragma once
// Graphics cursor, colours and modes, and the drawing commands of the function keys.
#include "session/program.h"

// cursor and reference point
// A cursor key (extended code 71..81) or a digit key ("0".."?"), moving `step` pixels.
void move_cursor(Program& p, int key, int step);
// A tap or click: the cursor goes to the pixel by the moves its keys would make, ten pixels
// at a time and then single pixels, across then down (a pixel beyond the bounds: to the
// bound, without the bound tone).
void move_cursor_to(Program& p, PointerPoint pixel);
void home_cursor(Program& p);          // F9
void set_reference_point(Program& p);  // F10
void toggle_coordinates(Program& p);   // Ctrl-F9

// background, palette and display modes
void change_background(Program& p);  // Shift-F1
void change_palette(Program& p);     // Shift-F2
void display_types(Program& p);      // Shift-F9
// The screen in display mode 1 or 2 as a change of display type leaves it: the cursor at the
// centre of the mode's width and the frame beside it.
void reset_for_mode(Program& p, int mode);
void prepare_hardcopy(Program& p);   // Alt-F1
void hires_view(Program& p);         // Alt-F9

// colour select and lines
void select_colour(Program& p, int key);  // F1..F4
void line_command(Program& p, int key);   // F5 and F6

// circle, fill, box, area delete
void circle_command(Program& p);  // F7
void paint_command(Program& p);   // F8
void area_delete(Program& p);     // Shift-F4
void box_command(Program& p);     // Shift-F5

// block copy
void get_command(Program& p);          // Shift-F3
void put_command(Program& p);          // Shift-F7
void action_menu_command(Program& p);  // Shift-F8

void deform_dialog(Program& p);  // Ctrl-F4
