#pragma once
// The command list: recording, vector file save, link and clear session.
#include <string>
#include <string_view>

#include "deform/deform.h"
#include "session/program.h"

// recording: each record is its letter, then its fields (records/ knows the kinds). A record
// begins with its letter (and any characters that follow it at once), room kept for its whole
// `length`; the recorder keeps the letter in record_letter for undo.
void record_command(Program& p, std::string_view letter, int length);
// A one-character field after a record's letter (a fill's colours); dropped with a refused
// record.
void record_field(Program& p, char digit);
// A point of the record just begun, in list coordinates: two number fields.
void record_point(Program& p, Point point);
// The 7-character number field of a value, as record_point appends it.
std::string number_field(float value);
// A screen point of a record: through deform_point, then record_point.
void record_deformed_point(Program& p, Point screen);

// vector files
void make_link(Program& p);

