#pragma once
// Second stage of the keyboard: a host-neutral key press (USB HID usage, which SDL scancodes
// equal, plus modifiers) to the key the PC keyboard delivers. Pure, so it is tested without a
// window. The first stage (SDL events to KeyPress) lives in the window host.
#include <string>

struct KeyPress {
    int usage = 0;  // USB HID keyboard usage (SDL_Scancode value)
    bool shift = false, ctrl = false, alt = false, super = false, caps_lock = false;
    bool repeat = false;  // an auto-repeat of a held key
};

enum class HostAction { none, pc_key, toggle_fullscreen, toggle_scaling, screenshot };

struct DecodedKey {
    HostAction action = HostAction::none;
    std::string pc_key;  // one character, or "\0" and the extended code
};

// Chords a desktop may take (Alt-F4, Ctrl-F1, ...) get second routes: Super acts as Alt, and
// the sticky prefix keys make the next key behave as if a modifier were held.
enum class StickyPrefix { none, alt, ctrl, shift };

class KeyDecoder {
  public:
    DecodedKey decode(const KeyPress& press);
    // A key let go: releasing Alt after keypad digits delivers the character of that code
    // (Alt held, 1 3 0 on the keypad, Alt released: character 130), as on the PC.
    DecodedKey release(int usage);
    // The window lost the keyboard: whatever was held counts as let go, so keypad digits typed
    // under Alt before it give no character when the Alt release comes.
    void release_all();
    void set_num_lock(bool on) { num_lock_ = on; }
    bool num_lock() const { return num_lock_; }
    StickyPrefix prefix() const { return prefix_; }

  private:
    bool num_lock_ = false;
    StickyPrefix prefix_ = StickyPrefix::none;
    int alt_code_ = 0;
    bool alt_digits_ = false;
};

// USB HID usages the hosts refer to by name.
namespace hid {
constexpr int a = 4, z = 29, digit_1 = 30, digit_0 = 39, enter = 40, escape = 41, backspace = 42,
              tab = 43, space = 44, f1 = 58, f2 = 59, f3 = 60, f4 = 61, f10 = 67, f11 = 68,
              f12 = 69, print_screen = 70, scroll_lock = 71, pause = 72, insert = 73, home = 74,
              page_up = 75, delete_key = 76, end = 77, page_down = 78, right = 79, left = 80,
              down = 81, up = 82, num_lock = 83, keypad_divide = 84, keypad_multiply = 85,
              keypad_minus = 86, keypad_plus = 87, keypad_enter = 88, keypad_1 = 89, keypad_9 = 97,
              keypad_0 = 98, keypad_period = 99, application = 101, left_control = 224,
              left_alt = 226, left_gui = 227, right_alt = 230, right_gui = 231;
}  // namespace hid
