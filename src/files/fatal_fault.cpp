// A fault that nothing handles ends the program: files closed, the message shown with where
// it happened, and the fault passed on so the host reports it and exits with status 1.
#include <string>

#include "files/files.h"

void fatal_fault(Program& p, const Fault& fault) {
    try {
        p.pc.files.close_files();
        std::string text = fault_message(fault.code);
        if (fault.where != 0) text += " in " + std::to_string(fault.where);
        p.pc.text.locate(24, 1);
        p.pc.text.print_text(text);
    } catch (const Fault&) {
        // The report is best effort; the original fault is what ends the run.
    }
    throw fault;
}
