// Alt-F10: a new drawing with the current colours, cursor and block.

#include "commands/commands.h"
#include "files/files.h"
#include "screen/screen.h"
#include "vector/vector.h"

void clear_session(Program& p) {
    Session& s = p.session;
    p.pc.graphics.clear_screen();
    clear_lists(s);  // nothing of the old drawing is left to undo
    show_cursor(p);
    draw_colour_bar(p);
    show_coordinates(p);
    reset_deformation(s, home_column(s));
    set_create_mode(s, 1);
}
