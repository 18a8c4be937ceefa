// Shift-F10 lists the vector files and screen images of the default drive, Alt-F5 the fonts of
// the program's own folder, on the 80-column text screen.
#include <string>

#include "commands/commands.h"
#include "files/files.h"
#include "platform/keys.h"

namespace {

// A list that finds nothing, or cannot be read at all, says so and the next one follows.
void list_or_none(Program& p, const std::string& pattern) {
    p.pc.graphics.set_colors(7, 1);
    try {
        p.pc.files.list_files(pattern);
    } catch (const Fault&) {
        p.pc.graphics.set_colors(4, 7);
        p.pc.text.print_text("** NONE **", true);
    }
}

void print_header(Program& p, const char* title) {
    p.pc.graphics.set_colors(15, 0);
    p.pc.text.print_text(title, true);
}

}  // namespace

void list_picture_files(Program& p) {
    Session& s = p.session;
    print_header(p, "Command files");
    s.files.list_section = 1;
    list_or_none(p, s.files.default_drive + "*.PIC");
    p.pc.text.print_text("", true);
    print_header(p, "Screen save files");
    s.files.list_section = 2;
    list_or_none(p, s.files.default_drive + "*.BSC");
}

void file_lists(Program& p, int key) {
    const PictureScreen picture = enter_text_screen(p);
    if (key == keys::alt_f5) {
        print_header(p, "Fonts");
        // No drive: the fonts are found where the program loads them from.
        list_or_none(p, "FONT.*");
    } else {
        list_picture_files(p);
    }
    p.pc.graphics.set_colors(2, 0);
    p.pc.text.locate(23, 28, false);
    p.pc.text.print_text("Press any key to continue.");
    p.pc.text.wait_key();
    leave_text_screen(p, picture);
}
