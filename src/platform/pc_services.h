#pragma once
// The services through which the program reaches the emulated PC (machine.h: the colour
// graphics adapter, the keyboard, the speaker and the disk), each a class of one topic over the
// machine: graphics, text and line input, sound, files, random numbers. The host is there for
// what the program tells the user and for its clock.
#include "platform/file_services.h"
#include "platform/graphics_services.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/random_services.h"
#include "platform/sound_services.h"
#include "platform/text_services.h"

struct PcServices {
    // The services keep no state of the PC's own: the machine outlives them.
    PcServices(Host& pc_host, Machine& machine)
        : host(pc_host),
          graphics(machine),
          sound(pc_host, machine),
          text(pc_host, machine, graphics, sound),
          files(machine, graphics, text),
          random(machine) {}
    // The services hold one another: a copy would reach back into the original.
    PcServices(const PcServices&) = delete;
    PcServices& operator=(const PcServices&) = delete;

    Host& host;
    GraphicsServices graphics;
    SoundServices sound;
    TextServices text;
    FileServices files;
    RandomServices random;
};
