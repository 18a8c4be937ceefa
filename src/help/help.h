#pragma once
// The help menu and pages, the start notice and the credits.
#include "session/program.h"

void help_menu(Program& p);  // Alt-H
void show_start_notice(Program& p);
void show_credits(Program& p);  // Alt-F7
