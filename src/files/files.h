#pragma once
// The disk error trap, the text screen, screen images, file lists, delete, drive, creation
// toggle and exit.
#include <cstdint>

#include "session/program.h"

// Reports a disk fault of a file step in its window and waits for a key; then goes on as the
// step's `resume` says (the caller resumes at the end of its own operation, or the command is
// cancelled).
void disk_error_trap(Program& p, const Fault& fault, TrapResume resume);
// A fault nothing caught: closes files, reports, ends the program with status 1.
[[noreturn]] void fatal_fault(Program& p, const Fault& fault);

// The picture's screen while a text screen stands in for it: its mode and its registers.
struct PictureScreen {
    int mode = 1;
    std::uint8_t mode_control = 0;
    std::uint8_t color_select = 0;
};
// Keeps the picture in the save buffer and switches to the 80x25 text screen, text cursor
// hidden at row 1, column 1.
PictureScreen enter_text_screen(Program& p);
// Back to the picture's mode and registers (palette and background as they were) with the
// picture from the save buffer.
void leave_text_screen(Program& p, const PictureScreen& picture);

// The vector files and the screen images of the default drive, on the text screen.
void list_picture_files(Program& p);

void screen_load(Program& p);      // Ctrl-F6
// The rest of Ctrl-F6 once the name is known ("A:ONE.BSC").
void load_screen_file(Program& p, const std::string& name);
void screen_save(Program& p);      // Ctrl-F7
void file_lists(Program& p, int key);  // Shift-F10 and Alt-F5
void delete_command(Program& p);   // Ctrl-F3
void change_drive(Program& p);     // Ctrl-F8
// Tells the host which drive names without one use, and its folder (when it is one letter).
void show_default_drive(Program& p);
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
