// Ctrl-F5: the list replayed over a clear screen.
#include "commands/commands.h"
#include "player/player.h"
#include "screen/screen.h"

void execute_list(Program& p) {
    Session& s = p.session;
    if (s.files.create_mode != 1) {
        // Screen create: the picture is not in the list, so ask before replacing it.
        PromptWindow window(p, {64, 83, 255, 103}, WindowStyle::block);
        p.pc.text.locate(12, 10);
        p.pc.text.print_text("Are you sure (Y/N)");
        const std::string answer = input_in_window(p, "", InputKind::text_item);
        window.close();
        if (answer == "N" || answer == "n" || p.pc.text.close_requested()) return;
    }
    play_the_list(p, ReplayKind::execute);
}
