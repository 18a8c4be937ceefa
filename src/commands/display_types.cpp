// Shift-F9: the display-type dialog and the change between 320x200 and 640x200.
#include <string>

#include "commands/commands.h"
#include "frame/frame.h"
#include "platform/number_text.h"
#include "screen/screen.h"

namespace {

// Asks until the answer lies in 1..2; a close request keeps the mode in force.
float ask_display_type(Program& p) {
    for (;;) {
        p.pc.text.locate(22, 7);
        const float answer =
            read_number(input_in_window(p, "Enter new display:", InputKind::number_item));
        if (p.pc.text.close_requested()) return static_cast<float>(p.session.display.mode);
        if (answer >= 1 && answer <= 2) return answer;
        print_at(p, 6, 13, "  Try again  ");
        // Clear the refused answer so the next one is not read against its leftovers.
        print_at(p, 22, 7, std::string(24, ' '));
    }
}

}  // namespace

void display_types(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, {43, 36, 249, 185}, WindowStyle::block);
    print_lines(p, {{6, 13, "Display Types"},
                    {7, 7, "1:320x200 4 color"},
                    {8, 7, "2:640x200 2 color"},
                    {20, 7, "You are currently in"},
                    {21, 7, "mode #"}});
    p.pc.text.print_number(s.display.mode, true);

    const float answer = ask_display_type(p);
    const bool changed = answer != static_cast<float>(s.display.mode);
    if (changed) print_at(p, 6, 13, "Display Type");
    window.close();
    if (!changed) return;

    reset_for_mode(p, static_cast<int>(answer));
    draw_colour_bar(p);
    show_coordinates(p);
}
