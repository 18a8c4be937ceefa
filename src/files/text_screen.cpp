// The 80-column text screen that the file lists, the delete and the help pages borrow: the
// picture waits in the save buffer meanwhile.
#include "files/files.h"

PictureScreen enter_text_screen(Program& p) {
    const Adapter& adapter = p.pc.graphics.adapter();
    const PictureScreen picture{p.pc.graphics.screen_mode(), adapter.mode_control,
                                adapter.color_select};
    p.pc.graphics.screen_buffer_move(1);
    p.pc.graphics.set_screen_mode(0);
    p.pc.text.locate(1, 1, false);
    return picture;
}

// The picture comes back in the mode it was drawn in: a 640x200 picture shown in 320x200
// would turn its one-bit pixels into pairs of the wrong colours.
void leave_text_screen(Program& p, const PictureScreen& picture) {
    p.pc.graphics.set_screen_mode(picture.mode == 0 ? 1 : picture.mode);
    p.pc.graphics.screen_buffer_move(0);
    p.pc.graphics.set_mode_control(picture.mode_control);
    p.pc.graphics.set_color_select(picture.color_select);
}
