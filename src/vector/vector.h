#pragma once
// The command list: recording, vector file save, link and clear session.
#include "session/program.h"

// recording (record_letter, record_reserve, point_x, point_y)
void record_command(Program& p);
void record_point(Program& p);
// The 7-character number field of a value, as record_point appends it.
std::string number_field(float value);
// The number text cut to `width` characters, sign position first, unless the cut would change
// the value's magnitude: an exponent form or a whole part too long is rewritten to fit.
std::string cut_number_text(float value, std::size_t width);
// One point of a record: (x, y) through deform_point, then record_point.
void record_deformed_point(Program& p, float x, float y);
// A rectangle record ("G", "D", "B"): the letter with its reserve of 29, then both corners.
void record_rectangle(Program& p, const char* letter, float left, float top, float right,
                      float bottom);

// vector files
void save_vector_file(Program& p);  // Ctrl-F2
void make_link(Program& p);

// clear session
void clear_session(Program& p);  // Alt-F10
