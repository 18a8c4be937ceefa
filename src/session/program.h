#pragma once
// The running program: the session and the emulated PC it draws on.
#include "platform/display_services.h"
#include "session/session.h"

struct Program {
    Session session;
    DisplayServices& pc;
    explicit Program(DisplayServices& services) : pc(services) {}
};

// A command cancelled from inside a nested key loop (Esc in the variable cursor): the main
// loop catches it and starts its next pass.
struct CommandCancelled {};
