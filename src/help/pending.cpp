// Stand-ins for commands not built yet. Each owner deletes its stand-ins as it builds them.
#include "help/help.h"

void help_menu(Program&) {}
