#pragma once
// The keyboard's second stage, shared by every host: one key press, described without any
// host's types, to the key the PC keyboard delivers. A pure function, so it is tested without
// a window or a browser.
//
// How a press maps:
// - A key that types a character follows the user's layout: the host says which character the
//   press typed (Shift, Caps Lock, AltGr and a dead key before it already applied), and the PC
//   gets that character's code in its character set. A character the set does not hold is
//   refused: the host sounds the program's beep and nothing is delivered.
// - Keys that are no characters go by the physical key on every layout: F1..F10 with Shift,
//   Ctrl and Alt, the arrows and the keys above them, the keypad (digits or arrows by the
//   program's own Num Lock, Shift turning it the other way), Enter, Esc, Backspace, Tab.
// - Ctrl and Alt with a letter take the letter the layout shows on the key (Alt-H is the key
//   marked H). A letter key that shows a letter of another script gives the letter of its
//   place on a US keyboard, so such layouts keep the chords. Alt with the top row gives
//   Alt-1..Alt-0 by position.
// - F11 and F12 (and Print Screen) belong to the host: full screen (Shift-F11: the scaling)
//   and the screenshot.
//
// Hosts: the window takes the physical key from the SDL scancode and the character from SDL's
// text input (its key code for chords); the browser takes KeyboardEvent.code through a table
// to the usage, and KeyboardEvent.key for the character. Num Lock, the sticky chord prefixes
// and Alt with keypad digits keep state: see key_decoder.h, which calls this.
#include <string>

struct KeyPress {
    int usage = 0;  // the physical key: its USB HID keyboard usage (the SDL_Scancode value)
    // The character the press types on the user's layout, 0 when it types none (a dead key
    // waiting for the next one, a key with no character). With Ctrl or Alt held: the character
    // the layout shows on the key, as unshifted as the host can tell (SDL's key code).
    char32_t character = 0;
    // Alt is Alt as a chord: an AltGr that typed a character is not Alt. Super acts as Alt.
    bool shift = false, ctrl = false, alt = false, super = false;
    bool repeat = false;  // an auto-repeat of a held key
};

enum class HostAction {
    none,    // the press gives no key
    pc_key,  // deliver `pc_key`
    refuse,  // a character the PC cannot type: sound the beep
    toggle_fullscreen,
    toggle_scaling,  // smooth or sharp pixels
    screenshot,
};

struct DecodedKey {
    HostAction action = HostAction::none;
    std::string pc_key;  // one character, or "\0" and the extended code
};

// The press with its modifiers as they act (a pending sticky prefix already added); `num_lock`
// is the program's own Num Lock. Num Lock, Scroll Lock, Pause and the Menu key give nothing
// here: the decoder keeps their state.
DecodedKey map_key(const KeyPress& press, bool num_lock);

// Whether the key's meaning is the character it types, so that a host waits for the text of
// a press; false for the keys that go by the physical key.
bool types_character(int usage);

// USB HID usages the hosts refer to by name.
namespace hid {
constexpr int a = 4, z = 29, digit_1 = 30, digit_0 = 39, enter = 40, escape = 41, backspace = 42,
              tab = 43, space = 44, f1 = 58, f2 = 59, f3 = 60, f4 = 61, f10 = 67, f11 = 68,
              f12 = 69, print_screen = 70, scroll_lock = 71, pause = 72, insert = 73, home = 74,
              page_up = 75, delete_key = 76, end = 77, page_down = 78, right = 79, left = 80,
              down = 81, up = 82, num_lock = 83, keypad_divide = 84, keypad_multiply = 85,
              keypad_minus = 86, keypad_plus = 87, keypad_enter = 88, keypad_1 = 89, keypad_9 = 97,
              keypad_0 = 98, keypad_period = 99, application = 101, left_control = 224,
              left_shift = 225, left_alt = 226, left_gui = 227, right_alt = 230, right_gui = 231;
}  // namespace hid
