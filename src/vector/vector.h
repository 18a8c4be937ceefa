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

// ---- the lists (this folder owns them): what changes them from outside goes through these
void set_vector_file_name(Session& s, std::string name);
void set_link_count(Session& s, int count);
void set_text_count(Session& s, int count);
void set_text_record(Session& s, std::size_t slot, std::string record);
void set_command_element(Session& s, std::size_t element, std::string records);
void set_command_index(Session& s, int index);
void set_record_letter(Session& s, std::string letter);
void set_record_refused(Session& s, bool refused);
// A new drawing's lists: element 0 only its header, no texts, nothing to undo, no link; the
// file name and what was last on disk stay.
void clear_lists(Session& s);
// The lists came from `file` but are not what a save of it wrote: unsaved until a save.
void note_lists_unsaved_from(Session& s, std::string file);
