#pragma once
// The start notice (the help pages themselves are in help_pages.h).
#include "session/program.h"

void show_start_notice(Program& p);
