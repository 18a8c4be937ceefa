// Shift-F6: the plotter file. The drawing is replayed on a PC of its own, so the picture and
// the session stay as they are.
#include <vector>

#include "commands/commands.h"
#include "export/drawing_trace.h"
#include "export/exporters.h"
#include "files/files.h"
#include "screen/screen.h"
#include "vector/vector_files.h"

namespace {

// Where a plotter file fault happened, as the disk error trap shows it after "[ERL=".
constexpr int location_plot_write = 4380;

}  // namespace

void plot_drawing(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, vector_file_window(), WindowStyle::block);
    const std::string answer = ask_file_name(p, "<PLOTTER>");
    window.close();
    if (answer.empty()) return;
    const std::string name = s.files.default_drive + answer + ".PLT";
    // The disk error trap resumes a failed write at the end of the command, as for a save.
    const FileStep plot_step(p, TrapResume::after_step);
    plot_step.run([&] {
        std::string plot;
        try {
            plot = hpgl_plot([&](StepListener& listener) {
                return trace_session(s, p.pc.files.disk().drives(), p.pc.files.disk().home(),
                                     listener);
            });
        } catch (const ExportInputError& e) {
            throw Fault{e.fault_code != 0 ? e.fault_code : 53, location_plot_write};
        }
        at_location(location_plot_write, [&] {
            p.pc.files.disk().write_bytes(name,
                                          std::vector<std::uint8_t>(plot.begin(), plot.end()));
        });
        p.pc.host.report("wrote " + name);
    });
}
