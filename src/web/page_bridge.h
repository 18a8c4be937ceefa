#pragma once
// The page's side of the web host, written in the page's script (page.js): the canvas, the
// queue of keyboard events, the clock, the speaker and the browser's store of the drives.
#include <cstdint>
#include <string>

// One event from the page's queue.
struct PageEvent {
    enum Kind {
        none = 0,
        key_down = 1,
        key_up = 2,
        redraw = 3,
        pointer = 4,
        blur = 5,
        share = 6,
        picture = 7
    };
    int kind = none;
    double x = 0, y = 0;  // pointer: the point of the canvas, in its device pixels
    std::string code;     // the physical key as the browser names it (KeyboardEvent.code)
    std::string key;      // what the layout makes of it (KeyboardEvent.key), UTF-8
    int modifiers = 0;    // dom_modifier flags
};

// The next event, or one of kind none.
PageEvent page_next_event();
// Sleeps until an event arrives or the time is up (negative: no time limit). Returns at once
// when an event is already waiting.
void page_wait(double ms);
double page_now_ms();
// The canvas's size in device pixels.
void page_canvas_size(int& width, int& height);
// Shows 640x400 RGBA pixels in the canvas's rectangle x, y, width, height (black around it):
// sharp, by nearest neighbour alone; else enlarged by the integer prescale, then smoothed in.
struct PagePlacement {
    int x, y, width, height, prescale_x, prescale_y;
    bool sharp;
};
void page_present(const std::uint8_t* rgba, const PagePlacement& placement);
void page_tone(double frequency, double seconds);  // seconds 0: silence
void page_status(const char* text);
void page_toggle_fullscreen();
// Encodes RGBA pixels as a PNG file at the path, then stores the drives.
void page_hardcopy(const char* path, const std::uint8_t* rgba, int width, int height);
// Offers RGBA pixels, encoded as a PNG file, as a download.
void page_download_picture(const std::uint8_t* rgba, int width, int height);
// The display memory, in hexadecimal, into the page's dump element.
void page_dump(const std::uint8_t* memory, int size);
// Writes the drives to the browser's store (after a save has completed).
void page_store_drives();
// The key script of the page's address, and whether a dump is wanted.
std::string page_key_script();
bool page_wants_dump();
void page_program_ended(const char* message);
// The shared drawing of the address (#pic=), inflated by the page: the packed files of
// share_link.h, or "" when the address has none or the page could not read it (it said why).
std::string page_shared_drawing();
// Makes the address of a drawing from its packed files: compressed and shown by the page.
void page_share(const std::string& packed);
// Whether leaving the page would lose a change made since the drawing was last saved.
void page_unsaved(bool unsaved);
