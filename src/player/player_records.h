#pragma once
// One record of the command list as the player executes it.
#include <string>

#include "session/program.h"

// Characters of the record that a letter starts, fields included; 0 for a character that
// starts no record. The player and undo both step through a list by it.
int record_length(char letter);

// Executes the record whose letter stands at play_pos of `element` and returns how many
// characters it takes. Unknown characters take one.
int play_record(Program& p, const std::string& element);

// A value handed to a drawing service: list values may be anything a file held, so they are
// kept within a range the services take before rounding.
int service_int(float value);
