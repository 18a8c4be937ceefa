#pragma once
// The keyboard state a host keeps around the pure mapping of key_mapping.h: the program's own
// Num Lock, the sticky chord prefixes, and Alt with keypad digits. The window host and the
// browser host each own one and feed it every press and release.
#include "host/key_mapping.h"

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
