// The disk error trap: reports a disk fault in its window, waits for a key and puts the
// picture back; the failed operation then resumes at its own end.
#include <string>

#include "files/files.h"
#include "screen/screen.h"

namespace {

struct TrapMessage {
    int code;
    int column;
    const char* text;
};

constexpr TrapMessage trap_messages[] = {
    {fault_not_found, 10, "File not found."},
    {fault_disk_full, 12, "Disk full."},
    {fault_too_many_files, 10, "Too many files."},
    {fault_write_protect, 7, "Disk write protected."},
    {fault_not_ready, 10, "Disk not ready."},
    {fault_media_error, 9, "Disk media error."},
};

void print_fault_code(Program& p, int code) {
    for (const TrapMessage& m : trap_messages) {
        if (m.code == code) {
            print_at(p, 8, m.column, m.text);
            return;
        }
    }
    print_at(p, 8, 12, "ERROR-");
    p.pc.text.print_number(code);
}

// In a delete the screen shows the file lists in text mode, where the graphics window cannot
// be drawn: a box of line characters over the same rows and columns sets the report off.
void draw_text_box(Program& p) {
    constexpr int first_row = 7, last_row = 13, first_column = 2, width = 31;
    const std::string rule(width - 2, static_cast<char>(0xCD));
    const std::string inside(width - 2, ' ');
    const std::string side(1, static_cast<char>(0xBA));
    for (int row = first_row; row <= last_row; ++row) {
        p.pc.text.locate(row, first_column);
        if (row == first_row) {
            p.pc.text.print_text(std::string(1, static_cast<char>(0xC9)) + rule +
                                 static_cast<char>(0xBB));
        } else if (row == last_row) {
            p.pc.text.print_text(std::string(1, static_cast<char>(0xC8)) + rule +
                                 static_cast<char>(0xBC));
        } else {
            p.pc.text.print_text(side + inside + side);
        }
    }
}

void report_in_window(Program& p, const Fault& fault, TrapResume resume) {
    const bool in_delete = resume == TrapResume::on_text_screen;
    // The end of delete returns to graphics and puts the picture back itself.
    std::optional<PromptWindow> window;
    if (in_delete) {
        draw_text_box(p);
    } else {
        window.emplace(p, WindowRect{10, 52, 250, 103}, WindowStyle::whole_screen);
    }
    print_fault_code(p, fault.code);
    print_at(p, 9, 12, "[ERL=");
    p.pc.text.print_number(fault.where);
    p.pc.text.print_text("]");
    print_at(p, 12, 4, "Press any key to continue.");
    p.pc.text.wait_key();
}

}  // namespace

void FileStep::report(const Fault& fault) const {
    Program& p = program_;
    Session& s = p.session;
    s.trap.trapped_fault = fault.code;
    s.trap.resume = resume_;
    try {
        report_in_window(p, fault, resume_);
    } catch (const Fault& second) {
        fatal_fault(p, second);  // a fault inside the trap ends the program
    }
    // The end of screen load draws the cursor image again.
    if (resume_ == TrapResume::after_screen_load) show_cursor(p);
}
