#include "host/key_decoder.h"

#include <cstddef>

namespace {

// Scroll Lock: next key with Alt; Pause: with Ctrl; the Menu key cycles Alt, Ctrl, Shift.
StickyPrefix next_prefix(int usage, StickyPrefix prefix) {
    if (usage == hid::scroll_lock)
        return prefix == StickyPrefix::alt ? StickyPrefix::none : StickyPrefix::alt;
    if (usage == hid::pause)
        return prefix == StickyPrefix::ctrl ? StickyPrefix::none : StickyPrefix::ctrl;
    // The Menu key: none, Alt, Ctrl, Shift, and round again.
    constexpr StickyPrefix after[] = {StickyPrefix::alt, StickyPrefix::ctrl, StickyPrefix::shift,
                                      StickyPrefix::none};
    return after[static_cast<std::size_t>(prefix)];
}

bool is_alt_key(int usage) {
    return usage == hid::left_alt || usage == hid::right_alt || usage == hid::left_gui ||
           usage == hid::right_gui;
}

}  // namespace

DecodedKey KeyDecoder::decode(const KeyPress& press) {
    const int u = press.usage;
    // Auto-repeat of a held key would flip these states over and over.
    if (press.repeat &&
        (u == hid::num_lock || u == hid::scroll_lock || u == hid::pause || u == hid::application))
        return {};
    if (u == hid::num_lock) {
        num_lock_ = !num_lock_;
        return {};
    }
    if (u == hid::scroll_lock || u == hid::pause || u == hid::application) {
        prefix_ = next_prefix(u, prefix_);
        return {};
    }
    // Looks at the modifiers really held, so a sticky Alt starts no code.
    if ((press.alt || press.super) && u >= hid::keypad_1 && u <= hid::keypad_0) {
        int digit = u == hid::keypad_0 ? 0 : u - hid::keypad_1 + 1;
        // Typing 1, 3, 0 gives 1, 13, 130; the remainder keeps it to one byte, so 300 becomes 44.
        alt_code_ = (alt_code_ * 10 + digit) % 256;
        alt_digits_ = true;
        return {};
    }
    KeyPress acting = press;
    acting.shift = press.shift || prefix_ == StickyPrefix::shift;
    acting.ctrl = press.ctrl || prefix_ == StickyPrefix::ctrl;
    acting.alt = press.alt || prefix_ == StickyPrefix::alt;
    // A prefix lasts for one key, even one that gives nothing as a chord; the modifier keys
    // themselves leave it waiting.
    const bool modifier_key = u >= hid::left_control && u <= hid::right_gui;
    if (!modifier_key) prefix_ = StickyPrefix::none;
    return map_key(acting, num_lock_);
}

void KeyDecoder::release_all() {
    alt_code_ = 0;
    alt_digits_ = false;
}

DecodedKey KeyDecoder::release(int usage) {
    if (!is_alt_key(usage) || !alt_digits_) return {};
    int code = alt_code_;
    // Cleared before the code is looked at, so 0 leaves nothing behind for the next Alt.
    alt_code_ = 0;
    alt_digits_ = false;
    if (code == 0) return {};  // the PC delivers nothing for code 0
    return {HostAction::pc_key, std::string(1, static_cast<char>(code))};
}
