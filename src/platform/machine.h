#pragma once
// The emulated PC's state: the colour graphics adapter (display memory and registers) and the
// screen mode set on it, the text cursor and the graphics pen the PC's routines keep, the
// screen save buffer, the disk, the speaker's clock, the random generator and the keyboard's
// flags. The services over it (pc_services.h: graphics, text and line input, sound, files,
// random numbers) keep none of it; a host needs only this state to show the picture and to set
// up the drives.
#include <cstdint>
#include <vector>

#include "platform/adapter.h"
#include "platform/disk.h"

constexpr int save_buffer_size = 16512;

// Where the next character goes and how it looks. Right after a character in the last
// column, `column` is one past it: the wrap to the next row happens when the next one comes.
struct TextCursor {
    int row = 1, column = 1;
    bool shown = false;  // locate's choice; line input shows it regardless
    std::uint8_t attribute = 7;
};

// The last point drawn and the colours later drawing falls back to.
struct GraphicsPen {
    int x = 0, y = 0;
    int colour = 3;        // a colour of 4 or more draws in this one
    int macro_colour = 3;  // the macro language's C
};

struct Machine {
    Adapter adapter;
    int screen_mode = 1;  // 0 text 80x25, 1 320x200, 2 640x200
    TextCursor cursor;
    GraphicsPen pen;
    std::vector<std::uint8_t> save_buffer = std::vector<std::uint8_t>(save_buffer_size);
    Disk disk;
    double tone_end_ticks = 0;  // the speaker: when the tone now playing ends
    std::uint32_t random_state = 5;
    bool num_lock = false;         // the keyboard's Num Lock
    bool close_requested = false;  // the window's close request, until a command answers it

    // Everything of another machine but its disk: a session prepared once can be started from
    // again and again.
    void take_state_of(const Machine& other) {
        adapter = other.adapter;
        screen_mode = other.screen_mode;
        cursor = other.cursor;
        pen = other.pen;
        save_buffer = other.save_buffer;
        tone_end_ticks = other.tone_end_ticks;
        random_state = other.random_state;
        num_lock = other.num_lock;
        close_requested = other.close_requested;
    }
};
