#pragma once
// The emulated PC's state: the colour graphics adapter (display memory and registers), the
// disk, the speaker's clock and the keyboard's flags. DisplayServices are the services over
// it (graphics, text and line input, sound, files); a host needs only this state to show
// the picture and to set up the drives.
#include "platform/adapter.h"
#include "platform/disk.h"

struct Machine {
    Adapter adapter;
    Disk disk;
    double tone_end_ticks = 0;     // the speaker: when the tone now playing ends
    bool num_lock = false;         // the keyboard's Num Lock
    bool close_requested = false;  // the window's close request, until a command answers it
};
