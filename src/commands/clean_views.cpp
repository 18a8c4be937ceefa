// Alt-F1 shows the picture without margins, bar and read-out for a print-out; Alt-F9 shows
// the 320x200 memory as a 640x200 picture until a key is pressed.
#include "commands/commands.h"
#include "screen/screen.h"

void prepare_hardcopy(Program& p) {
    show_cursor(p);
    blank_margins(p);
    p.pc.text.wait_key();  // any key, an extended one included
    show_interface(p);
}

void hires_view(Program& p) {
    // A 640x200 picture is already shown at full resolution: switching to 320x200 afterwards
    // would leave the screen out of step with the session, so it gets the clean view only.
    if (p.session.display.mode == 2) {
        prepare_hardcopy(p);
        return;
    }
    show_cursor(p);
    blank_margins(p);
    p.pc.graphics.screen_buffer_move(1);
    p.pc.graphics.set_screen_mode(2);
    p.pc.graphics.screen_buffer_move(0);
    p.pc.text.wait_key();  // any key, an extended one included
    p.pc.graphics.set_screen_mode(1);
    p.pc.graphics.screen_buffer_move(0);
    show_interface(p);
    apply_palette(p);
}
