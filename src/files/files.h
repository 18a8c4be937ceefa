#pragma once
// The disk error trap, the fatal fault and the text screen that file lists are shown on.
#include <cstdint>
#include <utility>

#include "session/program.h"

// A file step under the disk error trap. A disk fault the step raises is reported in the trap's
// window, which waits for a key; the command then goes on as the step's resume says.
class FileStep {
  public:
    FileStep(Program& p, TrapResume resume) : program_(p), resume_(resume) {}

    // Runs the step; false when it failed and the trap has reported it.
    template <class Step>
    bool run(Step&& step) const {
        return run(std::forward<Step>(step), [] {});
    }
    // As run, with `clear_up` putting right what the failed step left before the report.
    template <class Step, class ClearUp>
    bool run(Step&& step, ClearUp&& clear_up) const {
        try {
            step();
            return true;
        } catch (const Fault& fault) {
            clear_up();
            report(fault);
            return false;
        }
    }

  private:
    void report(const Fault& fault) const;

    Program& program_;
    TrapResume resume_;
};
// 1: file create (the drawing is recorded), 2: screen create (it is not). This folder owns it.
void set_create_mode(Session& s, float mode);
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
