#pragma once
// The variable cursor: the rubber-band frame used by circle, box, delete, GET, PUT and text.
#include <string>

#include "session/program.h"

// Returns on Enter with the frame drawn and the cursor image hidden; on Esc removes the
// frame, sounds the tone, shows the cursor and throws CommandCancelled.
void run_variable_cursor(Program& p);
void show_frame(Program& p);
void hide_frame(Program& p);
void redraw_frame(Program& p);
void move_frame(Program& p, int key);  // key: a movement or shape key code
// A tap or click in the frame: the corner the arrows move (the top and right sides) goes to
// the pixel, within the limits the arrows keep.
void move_frame_corner_to(Program& p, PointerPoint pixel);
// The same where the frame keeps its size (PUT): the whole frame, its top left at the pixel
// as far as the limits let it go.
void move_whole_frame_to(Program& p, PointerPoint pixel);
// The frame, and where it is drawn, set to a rectangle (shown at once where it stands).
void set_frame(Session& s, float left, float top, float right, float bottom);
// The frame keys' step: 1 (fine) or 10 pixels.
void set_frame_step(Session& s, int step);
// The screen in display mode 1 or 2 as a change of display type leaves it: the cursor at the
// centre of the mode's width and the frame beside it.
void reset_for_mode(Program& p, int mode);
void square_frame(Program& p);
void justify_left(Program& p);
void justify_centre(Program& p);
void justify_right(Program& p);
void text_size_frame(Program& p);

// A key read inside a command: extended (two bytes) or a character, and its codes.
struct CommandKey {
    bool extended;
    int character;  // code of the first byte (0 for an extended key)
    int scan;       // code of the last byte (the extended code, or the character again)
};
// Polls read_key until a key arrives; sets key_text, key_char and key_scan from it.
CommandKey read_command_key(Program& p);
// The text of the last key read, for a key taken outside read_command_key (empty: none).
void set_key_text(Session& s, std::string text);
