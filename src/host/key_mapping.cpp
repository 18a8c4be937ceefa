#include "host/key_mapping.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace {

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

// The keypad 1..9 and 0 with Num Lock off: End Down PgDn Left 5 Right Home Up PgUp Ins.
constexpr std::array<int, 10> keypad_codes = {
    keys::end,   keys::down, keys::page_down, keys::left,    keys::keypad_5,
    keys::right, keys::home, keys::up,        keys::page_up, keys::insert};
constexpr std::string_view keypad_digits = "1234567890";

struct Modifiers {
    bool shift, ctrl, alt;
};

std::string function_key(int n, Modifiers m) {
    if (m.alt) return extended_key(keys::alt_f1 + n);
    if (m.ctrl) return extended_key(keys::ctrl_f1 + n);
    if (m.shift) return extended_key(keys::shift_f1 + n);
    return extended_key(keys::f1 + n);
}

// Grey cursor keys (and the keypad ones with Num Lock off): Ctrl has codes of its own, for the
// keys that have one.
constexpr std::array<std::pair<int, int>, 6> ctrl_cursor_codes = {
    {{keys::left, keys::ctrl_left},
     {keys::right, keys::ctrl_right},
     {keys::home, keys::ctrl_home},
     {keys::end, keys::ctrl_end},
     {keys::page_up, keys::ctrl_page_up},
     {keys::page_down, keys::ctrl_page_down}}};

std::string cursor_key(int code, Modifiers m) {
    if (!m.ctrl) return extended_key(code);
    for (const auto& [plain, with_ctrl] : ctrl_cursor_codes)
        if (plain == code) return extended_key(with_ctrl);
    return {};
}

// The keys that go by their place on the keyboard.
std::string physical_key(int u, Modifiers m, bool num_lock) {
    if (u >= hid::f1 && u <= hid::f10) return function_key(u - hid::f1, m);
    if (u >= hid::right && u <= hid::up) {
        static constexpr int codes[] = {keys::right, keys::left, keys::down, keys::up};
        return cursor_key(codes[u - hid::right], m);
    }
    if (u >= hid::insert && u <= hid::page_down) {
        static constexpr int codes[] = {keys::insert, keys::home, keys::page_up,
                                        keys::del,    keys::end,  keys::page_down};
        return cursor_key(codes[u - hid::insert], m);
    }
    if (u >= hid::keypad_1 && u <= hid::keypad_0) {
        // Shift turns the keypad the other way round from what Num Lock says.
        int index = u - hid::keypad_1;
        if (num_lock != m.shift && !m.ctrl && !m.alt) return character(keypad_digits[index]);
        return cursor_key(keypad_codes[index], m);
    }
    switch (u) {
        case hid::keypad_period:
            return num_lock != m.shift ? character('.') : extended_key(keys::del);
        case hid::keypad_minus:
            return extended_key(keys::keypad_minus);
        case hid::keypad_plus:
            return extended_key(keys::keypad_plus);
        case hid::keypad_enter:
            return character(keys::enter);
        case hid::keypad_divide:
            return character('/');
        case hid::keypad_multiply:
            return character('*');
        // Enter, Esc and Backspace keep working with Ctrl held, not with Alt.
        case hid::enter:
            return m.alt ? "" : character(keys::enter);
        case hid::escape:
            return m.alt ? "" : character(keys::esc);
        case hid::backspace:
            return m.alt ? "" : character(keys::backspace);
        case hid::tab:
            return m.alt || m.ctrl ? "" : character(keys::tab);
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
        if (letter) return deliver(extended_key(alt_letter_codes[letter - 'a']));
        if (press.usage >= hid::digit_1 && press.usage <= hid::digit_0)
            return deliver(extended_key(keys::alt_1 + press.usage - hid::digit_1));
        return {};
    }
    if (m.ctrl) return letter ? deliver(character(letter - 'a' + 1)) : DecodedKey{};
    if (press.character == 0) return {};
    // Codes below 32 are the control keys (13 is Enter): a character that looks like one of
    // them is refused rather than pressing it.
    std::optional<std::uint8_t> code = cp437_from_unicode(press.character);
    if (!code || *code < keys::space) return {HostAction::refuse, {}};
    return deliver(character(*code));
}

// Held keys repeat where repeating moves something: the cursor keys, the keypad, the digit
// keys as the layout types them (they move by ten), Backspace.
bool repeats(const KeyPress& press) {
    const int u = press.usage;
    if (u >= hid::home && u <= hid::up && u != hid::delete_key) return true;
    if (u >= hid::keypad_1 && u <= hid::keypad_0) return true;
    if (u == hid::backspace) return true;
    return types_character(u) && press.character < 0x80 &&
           is_digit_key(static_cast<int>(press.character));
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
