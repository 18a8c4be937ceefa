// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "vector/vector.h"

void record_command(Program&) {}
void record_point(Program&) {}
std::string number_field(float) { return {}; }
void play_the_list(Program&) {}
void execute_list(Program&) {}
void load_vector_file(Program&) {}
void save_vector_file(Program&) {}
void make_link(Program&) {}
void undo_last(Program&) {}
void clear_session(Program&) {}
