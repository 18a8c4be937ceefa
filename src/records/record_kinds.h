#pragma once
#include "records/records.h"
// The record kinds, each defined in its own file of this folder.

extern const RecordKind colour_0_record, colour_1_record, colour_2_record, colour_3_record;
extern const RecordKind action_record;
extern const RecordKind plot_record;
extern const RecordKind line_record, dot_to_dot_record;
extern const RecordKind text_record;
extern const RecordKind box_record, area_delete_record, get_record;
extern const RecordKind put_record;
extern const RecordKind paint_record;
extern const RecordKind circle_record;

// Starts a record of `kind`: its letter (and `more`, characters that follow it at once), with
// room kept for its whole length.
void begin_record(Program& p, const RecordKind& kind, const std::string& more = "");
