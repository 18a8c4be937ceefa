// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "files/files.h"

void screen_load(Program&) {}
void screen_save(Program&) {}
void file_lists(Program&) {}
void delete_command(Program&) {}
void change_drive(Program&) {}
void creation_toggle(Program&) {}
void exit_command(Program&) {}
