#include "host/key_mapping.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace {

std::string extended(int code) {
    return std::string{'\0', static_cast<char>(code)};
}
std::string character(int code) {
    return std::string(1, static_cast<char>(code));
}
DecodedKey deliver(std::string key) {
    if (key.empty()) return {};
    return {HostAction::pc_key, std::move(key)};
}

// Alt with a letter gives the key's own scan code; the order of the PC's rows.
constexpr std::array<int, 26> alt_letter_codes = {30, 48, 46, 32, 18, 33, 34, 35, 36,
                                                  37, 38, 39, 50, 49, 24, 25, 16, 19,
                                                  31, 20, 22, 47, 17, 45, 21, 44};
constexpr int alt_1_code = 120;  // Alt-1 .. Alt-0 follow on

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

int navigation_code(int usage) {
    switch (usage) {
        case hid::home:
            return 71;
        case hid::end:
            return 79;
        case hid::page_up:
            return 73;
        case hid::page_down:
            return 81;
        case hid::insert:
            return 82;
        default:
            return 83;  // Delete
    }
}

// The keys that go by their place on the keyboard.
std::string physical_key(int u, Modifiers m, bool num_lock) {
    if (u >= hid::f1 && u <= hid::f10) return function_key(u - hid::f1, m);
    if (u >= hid::right && u <= hid::up) {
        static constexpr int codes[] = {77, 75, 80, 72};
        return cursor_key(codes[u - hid::right], m);
    }
    if (u >= hid::insert && u <= hid::page_down) return cursor_key(navigation_code(u), m);
    if (u >= hid::keypad_1 && u <= hid::keypad_0) {
        // Shift turns the keypad the other way round from what Num Lock says.
        int index = u - hid::keypad_1;
        if (num_lock != m.shift && !m.ctrl && !m.alt) return character(keypad_digits[index]);
        return cursor_key(keypad_codes[index], m);
    }
    switch (u) {
        case hid::keypad_period:
            return num_lock != m.shift ? character('.') : extended(83);
        case hid::keypad_minus:
            return extended(74);
        case hid::keypad_plus:
            return extended(78);
        case hid::keypad_enter:
            return character('\r');
        case hid::keypad_divide:
            return character('/');
        case hid::keypad_multiply:
            return character('*');
        // Enter, Esc and Backspace keep working with Ctrl held, not with Alt.
        case hid::enter:
            return m.alt ? "" : character('\r');
        case hid::escape:
            return m.alt ? "" : character('\x1b');
        case hid::backspace:
            return m.alt ? "" : character('\b');
        case hid::tab:
            return m.alt || m.ctrl ? "" : character('\t');
        default:
            return {};
    }
}

// The letter a Ctrl or Alt chord names: what the layout shows on the key, or the key's US
// letter where the layout shows a letter of another script there.
char chord_letter(const KeyPress& press) {
    char32_t c = press.character;
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 'a' && c <= 'z') return static_cast<char>(c);
    const bool letter_place = press.usage >= hid::a && press.usage <= hid::z;
    if (letter_place && (c == 0 || c >= 0x80)) return static_cast<char>('a' + press.usage - hid::a);
    return 0;
}

DecodedKey typed_key(const KeyPress& press, Modifiers m) {
    const char letter = chord_letter(press);
    if (m.alt) {
        if (letter) return deliver(extended(alt_letter_codes[letter - 'a']));
        if (press.usage >= hid::digit_1 && press.usage <= hid::digit_0)
            return deliver(extended(alt_1_code + press.usage - hid::digit_1));
        return {};
    }
    if (m.ctrl) return letter ? deliver(character(letter - 'a' + 1)) : DecodedKey{};
    if (press.character == 0) return {};
    // Codes below 32 are the control keys (13 is Enter): a character that looks like one of
    // them is refused rather than pressing it.
    std::optional<std::uint8_t> code = cp437_from_unicode(press.character);
    if (!code || *code < 0x20) return {HostAction::refuse, {}};
    return deliver(character(*code));
}

// Held keys repeat where repeating moves something: the cursor keys, the keypad, the digits
// (which move by ten), Backspace.
bool repeats(const KeyPress& press) {
    const int u = press.usage;
    if (u >= hid::home && u <= hid::up && u != hid::delete_key) return true;
    if (u >= hid::keypad_1 && u <= hid::keypad_0) return true;
    if (u == hid::backspace) return true;
    return types_character(u) && press.character >= '0' && press.character <= '9';
}

}  // namespace

bool types_character(int usage) {
    return usage == 0 || (usage >= hid::a && usage <= hid::digit_0) ||
           (usage >= hid::space && usage <= 56) ||
           usage == 100 ||                // the key beside left Shift on ISO keyboards
           usage == 135 || usage == 137;  // the Japanese keys Ro and Yen
}

DecodedKey map_key(const KeyPress& press, bool num_lock) {
    const int u = press.usage;
    if (press.repeat && !repeats(press)) return {};
    if (u == hid::f11)
        return {press.shift ? HostAction::toggle_scaling : HostAction::toggle_fullscreen, {}};
    if (u == hid::f12 || u == hid::print_screen) return {HostAction::screenshot, {}};
    const Modifiers m{press.shift, press.ctrl, press.alt || press.super};
    if (types_character(u)) return typed_key(press, m);
    return deliver(physical_key(u, m, num_lock));
}
