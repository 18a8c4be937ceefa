#pragma once
// The running program: the session and the services over the emulated PC it draws on. A host
// builds it over its machine and sees nothing of the services.
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/pc_services.h"
#include "session/session.h"

struct Program {
    Session session;
    PcServices pc;
    Program(Host& host, Machine& machine) : pc(host, machine) {}
};

// A command cancelled from inside a nested key loop (Esc in the variable cursor): the main
// loop catches it and starts its next pass.
struct CommandCancelled {};
