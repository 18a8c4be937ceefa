#include "host/key_mapping.h"

#include <array>
#include <string_view>

namespace {

std::string extended(int code) {
    return std::string{'\0', static_cast<char>(code)};
}
std::string character(int code) {
    return std::string(1, static_cast<char>(code));
}

// The printable keys from usage 30 (1) to 56 (/), unshifted and shifted, on a US layout.
constexpr std::string_view plain_row = "1234567890\r\x1b\b\t -=[]\\#;'`,./";
constexpr std::string_view shifted_row = "!@#$%^&*()\r\x1b\b\t _+{}|~:\"~<>?";
constexpr int first_row_usage = hid::digit_1;
constexpr int last_row_usage = 56;

// Alt with a letter gives the key's own scan code; the order of the PC's rows.
constexpr std::array<int, 26> alt_letter_codes = {30, 48, 46, 32, 18, 33, 34, 35, 36,
                                                  37, 38, 39, 50, 49, 24, 25, 16, 19,
                                                  31, 20, 22, 47, 17, 45, 21, 44};

// The keypad 1..9 and 0 with Num Lock off: End Down PgDn Left 5 Right Home Up PgUp Ins.
constexpr std::array<int, 10> keypad_codes = {79, 80, 81, 75, 76, 77, 71, 72, 73, 82};
constexpr std::string_view keypad_digits = "1234567890";

struct Modifiers {
    bool shift, ctrl, alt;
};

std::string function_key(int n, Modifiers m) {
    if (m.alt) return extended(104 + n);
    if (m.ctrl) return extended(94 + n);
    if (m.shift) return extended(84 + n);
    return extended(59 + n);
}

// Grey cursor keys (and the keypad ones with Num Lock off): Ctrl has codes of its own.
std::string cursor_key(int code, Modifiers m) {
    if (m.ctrl) {
        switch (code) {
            case 75:
                return extended(115);
            case 77:
                return extended(116);
            case 71:
                return extended(119);
            case 79:
                return extended(117);
            case 73:
                return extended(132);
            case 81:
                return extended(118);
            default:
                return {};
        }
    }
    return extended(code);
}

std::string printable(int usage, Modifiers m, bool caps_lock) {
    if (usage >= hid::a && usage <= hid::z) {
        int index = usage - hid::a;
        if (m.alt) return extended(alt_letter_codes[index]);
        if (m.ctrl) return character(index + 1);
        bool upper = m.shift != caps_lock;
        return character((upper ? 'A' : 'a') + index);
    }
    if (usage < first_row_usage || usage > last_row_usage) return {};
    int index = usage - first_row_usage;
    if (m.alt) {
        if (usage <= hid::digit_0) return extended(120 + index);  // Alt-1 .. Alt-0
        return {};
    }
    char c = (m.shift ? shifted_row : plain_row)[index];
    if (m.ctrl) {
        // Enter, Esc and Backspace keep working with Ctrl held; other keys give nothing.
        if (c == '\r' || c == '\x1b' || c == '\b') return character(c);
        return {};
    }
    return character(static_cast<unsigned char>(c));
}

bool repeats(int usage) {
    return (usage >= hid::right && usage <= hid::up) || usage == hid::home || usage == hid::end ||
           usage == hid::page_up || usage == hid::page_down ||
           (usage >= hid::keypad_1 && usage <= hid::keypad_0) ||
           (usage >= hid::digit_1 && usage <= hid::digit_0) || usage == hid::backspace;
}

}  // namespace

DecodedKey KeyDecoder::decode(const KeyPress& press) {
    const int u = press.usage;
    if (press.repeat && !repeats(u)) return {};
    if (u == hid::f11)
        return {press.shift ? HostAction::toggle_scaling : HostAction::toggle_fullscreen, {}};
    if (u == hid::f12 || u == hid::print_screen) return {HostAction::screenshot, {}};
    if (u == hid::num_lock) {
        num_lock_ = !num_lock_;
        return {};
    }
    // Scroll Lock: next key with Alt; Pause: with Ctrl; the Menu key cycles Alt, Ctrl, Shift.
    if (u == hid::scroll_lock || u == hid::pause || u == hid::application) {
        if (u == hid::scroll_lock)
            prefix_ = prefix_ == StickyPrefix::alt ? StickyPrefix::none : StickyPrefix::alt;
        else if (u == hid::pause)
            prefix_ = prefix_ == StickyPrefix::ctrl ? StickyPrefix::none : StickyPrefix::ctrl;
        else if (prefix_ == StickyPrefix::none)
            prefix_ = StickyPrefix::alt;
        else if (prefix_ == StickyPrefix::alt)
            prefix_ = StickyPrefix::ctrl;
        else if (prefix_ == StickyPrefix::ctrl)
            prefix_ = StickyPrefix::shift;
        else
            prefix_ = StickyPrefix::none;
        return {};
    }
    if ((press.alt || press.super) && u >= hid::keypad_1 && u <= hid::keypad_0) {
        int digit = u == hid::keypad_0 ? 0 : u - hid::keypad_1 + 1;
        alt_code_ = (alt_code_ * 10 + digit) % 256;
        alt_digits_ = true;
        return {};
    }
    Modifiers m{press.shift || prefix_ == StickyPrefix::shift,
                press.ctrl || prefix_ == StickyPrefix::ctrl,
                press.alt || press.super || prefix_ == StickyPrefix::alt};
    std::string key;
    if (u >= hid::f1 && u <= hid::f10) {
        key = function_key(u - hid::f1, m);
    } else if (u >= hid::right && u <= hid::up) {
        static constexpr int codes[] = {77, 75, 80, 72};
        key = cursor_key(codes[u - hid::right], m);
    } else if (u == hid::home || u == hid::end || u == hid::page_up || u == hid::page_down ||
               u == hid::insert || u == hid::delete_key) {
        int code = u == hid::home        ? 71
                   : u == hid::end       ? 79
                   : u == hid::page_up   ? 73
                   : u == hid::page_down ? 81
                   : u == hid::insert    ? 82
                                         : 83;
        key = cursor_key(code, m);
    } else if (u >= hid::keypad_1 && u <= hid::keypad_0) {
        // Shift turns the keypad the other way round from what Num Lock says.
        int index = u - hid::keypad_1;
        if (num_lock_ != m.shift && !m.ctrl && !m.alt)
            key = character(keypad_digits[index]);
        else
            key = cursor_key(keypad_codes[index], m);
    } else if (u == hid::keypad_period) {
        key = num_lock_ != m.shift ? character('.') : extended(83);
    } else if (u == hid::keypad_minus) {
        key = extended(74);
    } else if (u == hid::keypad_plus) {
        key = extended(78);
    } else if (u == hid::keypad_enter) {
        key = character('\r');
    } else if (u == hid::keypad_divide) {
        key = character('/');
    } else if (u == hid::keypad_multiply) {
        key = character('*');
    } else {
        key = printable(u, m, press.caps_lock);
    }
    // A prefix lasts for one key, even one that gives nothing as a chord; the modifier keys
    // themselves leave it waiting.
    const bool modifier_key = u >= hid::left_control && u <= hid::right_gui;
    if (!modifier_key) prefix_ = StickyPrefix::none;
    if (key.empty()) return {};
    return {HostAction::pc_key, key};
}

void KeyDecoder::release_all() {
    alt_code_ = 0;
    alt_digits_ = false;
}

DecodedKey KeyDecoder::release(int usage) {
    const bool alt_key = usage == hid::left_alt || usage == hid::right_alt ||
                         usage == hid::left_gui || usage == hid::right_gui;
    if (!alt_key || !alt_digits_) return {};
    int code = alt_code_;
    alt_code_ = 0;
    alt_digits_ = false;
    if (code == 0) return {};  // the PC delivers nothing for code 0
    return {HostAction::pc_key, character(code)};
}
