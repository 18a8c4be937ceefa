// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "files/files.h"

void open_prompt_window(Program&) {}
void draw_window_frame(Program&) {}
void close_prompt_window(Program&) {}
void set_window(Program&, float, float, float, float, int) {}
void disk_error_trap(Program&, const Fault&) {}
[[noreturn]] void fatal_fault(Program&, const Fault&) { throw RunEnded{}; }
void screen_load(Program&) {}
void screen_save(Program&) {}
void file_lists(Program&) {}
void delete_command(Program&) {}
void change_drive(Program&) {}
void creation_toggle(Program&) {}
void exit_command(Program&) {}
