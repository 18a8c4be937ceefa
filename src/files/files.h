#pragma once
// Prompt windows, the disk error trap, screen images, file lists, delete, drive, creation
// toggle and exit.
#include "session/program.h"

// prompt window over window_left..window_bottom, by window_style / window_restore
void open_prompt_window(Program& p);
void draw_window_frame(Program& p);
void close_prompt_window(Program& p);
// Sets the window rectangle and style in one call.
void set_window(Program& p, float left, float top, float right, float bottom, int style);

// Reports a disk fault in its window and waits for a key; the caller then resumes at the end
// of its own operation (file_kind, file_operation, delete_pending tell which).
void disk_error_trap(Program& p, const Fault& fault);
// A fault nothing caught: closes files, reports, ends the program with status 1.
[[noreturn]] void fatal_fault(Program& p, const Fault& fault);

void screen_load(Program& p);      // Ctrl-F6
void screen_save(Program& p);      // Ctrl-F7
void file_lists(Program& p);       // Shift-F10 and Alt-F5 by key_code
void delete_command(Program& p);   // Ctrl-F3
void change_drive(Program& p);     // Ctrl-F8
void creation_toggle(Program& p);  // Ctrl-F10
void exit_command(Program& p);     // Alt-F2

// Runs a risky step; a fault it raises that carries no location yet gets `where`, the number
// the disk error trap shows after "[ERL=".
template <class Step>
decltype(auto) at_location(int where, Step&& step) {
    try {
        return step();
    } catch (Fault& fault) {
        if (fault.where == 0) fault.where = where;
        throw;
    }
}
