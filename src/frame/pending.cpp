// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "frame/frame.h"

void run_variable_cursor(Program&) {}
void show_frame(Program&) {}
void hide_frame(Program&) {}
void redraw_frame(Program&) {}
void move_frame(Program&, int) {}
void square_frame(Program&) {}
void justify_left(Program&) {}
void justify_centre(Program&) {}
void justify_right(Program&) {}
void text_size_frame(Program&) {}
