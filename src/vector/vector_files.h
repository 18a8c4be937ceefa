#pragma once
// What vector file load, save and link share.
#include <string>
#include <vector>

#include "screen/screen.h"
#include "session/program.h"

// Where a disk fault happened, as the disk error trap shows it after "[ERL=".
constexpr int location_load_open = 4310;
constexpr int location_load_read = 4320;
constexpr int location_save_open = 4350;
constexpr int location_save_write = 4360;
constexpr int location_save_close = 4370;

// default_drive + the typed name + ".PIC".
std::string typed_vector_name(const Session& s, const std::string& answer);

// Opens the file window, prints the title and asks "File name"; the window stays open.
WindowRect vector_file_window();

// Makes sure element 0 holds at least its four header characters.
void ensure_list_header(Session& s);
// Writes the header from background and palette.
void refresh_list_header(Session& s);

// The lines of the vector file of the session's lists, in order, as a save writes them.
std::vector<std::string> file_lines(const Session& s);

// The lines a save of the lists would write now, the header holding the colours in force.
std::vector<std::string> lines_to_save(const Session& s);
// The lists are now what the file vector_file_name holds (just saved or loaded whole): they
// count as saved until they change.
void note_lists_on_disk(Session& s);

// Writes both lists and the deformation line to vector_file_name. Disk faults go to the disk
// error trap; returns false when the file could not be written whole.
bool write_vector_file(Program& p);

// The name of the file that continues a drawing after `link` links: the digits of the count
// overwrite the name from its third-last character on ("A:HOUSE.PIC", 1 -> "A:HOUSE.1IC").
std::string linked_name(const std::string& name, int link);

// The full list under vector_file_name, naming its continuation, and the continuation
// `next_name` as an empty list, replacing their old files together (false when not written).
bool write_linked_parts(Program& p, const std::string& next_name);
