#pragma once
// One record of the command list as the player executes it.
#include <string>

#include "session/program.h"

// Executes the record whose letter stands at play_pos of `element` and returns how many
// characters it takes. Unknown characters take one.
int play_record(Program& p, const std::string& element);

// A value handed to a drawing service: list values may be anything a file held, so they are
// kept within a range the services take before rounding.
int service_int(float value);
