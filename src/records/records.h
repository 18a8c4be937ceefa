#pragma once
// The record kinds of the command list. Each kind's file holds its letter, its length and
// field layout, its writer (the commands record through it) and its player (replay and undo
// step and draw through it).
#include <string>

#include "deform/deform.h"
#include "session/program.h"

// A record kind: the letter that starts it, its length in characters (the letter and its
// fields included) and what it draws, in a word; `play` draws it from the element at the
// player's position.
struct RecordKind {
    char letter;
    int length;
    const char* name;
    void (*play)(Program& p, const std::string& element);
};

// Characters of the record that a letter starts; 0 for a character that starts no record.
// The recorder keeps room by it, the player and undo step through a list by it.
int record_length(char letter);
// The kind's word ("line", "box", "fill" ...); nullptr for a character that starts no record.
const char* record_name(char letter);
// Executes the record whose letter stands at play_pos of `element` and returns how many
// characters it takes. Unknown characters take one.
int play_record(Program& p, const std::string& element);

// ---- writers, one for each kind (points on the screen pass through deform_point; points
// already in list coordinates are said to be)
// "[", "]", "'", "`": drawing colour 0..3, the letter alone.
void write_colour_record(Program& p, int colour);
// "A": the put action, the letter and its digit.
void write_action_record(Program& p, int action);
// The put action in force and the action menu's bar (this folder owns the block sub-record's
// action; the copied block itself is the get record's and GET's).
void set_put_action(Session& s, int action);
void set_action_menu_pos(Session& s, int position);
// ".": a point and the reference point moved to it.
void write_plot_record(Program& p, Point screen);
// "l" (the reference point stays) and "L" (dot to dot: it follows): a line's end, in list
// coordinates.
void write_line_record(Program& p, bool moves_reference, Point list_end);
// "X": a text, whose fields are in the text list.
void write_text_record(Program& p);
bool is_text_record(char letter);
// GET: the rectangle's pixels become the copied block (GET and the "G" record's replay).
void take_block(Program& p, int left, int top, int right, int bottom);
// "B" box, "D" area delete, "G" get: both corners.
enum class RectangleRecord { box, area_delete, get };
void write_rectangle_record(Program& p, RectangleRecord kind, Point corner, Point opposite);
// "T": a PUT of the copied block at a point in list coordinates.
void write_put_record(Program& p, Point list_at);
// "P": a fill at a point, its colour and its border colour as one digit each.
void write_paint_record(Program& p, Point screen, char paint_digit, char border_digit);
// "C": a circle's centre and its radii (the radii as they are, not a point to deform).
void write_circle_record(Program& p, Point screen_centre, Point radii);

// A fill's border colour of 4..9 names no pixel value: the border is then drawn and bounded
// in the drawing colour, so the fill still stops at the border it drew. The same for the live
// fill and its replay.
int fill_border_value(float border_colour, int colour);
