/*
 * Turns a browser key event into a KeyPress. The physical key's name becomes a USB HID usage, by
 * arithmetic for letters, digits, keypad digits and function keys and by a table search for the
 * rest. The character comes separately from the key text, so usage and character do not depend on
 * each other. The modifier flags are unpacked last, because the AltGr rule has to know whether a
 * character was typed.
 */
#include "web/dom_key_codes.h"

#include <array>
#include <utility>

#include "platform/utf8.h"

namespace {

// Keys whose names do not follow a numbered run (KeyA.., Digit1.., F1.., Numpad1..).
constexpr std::array<std::pair<std::string_view, int>, 48> named_keys{{
    {"Enter", hid::enter},
    {"Escape", hid::escape},
    {"Backspace", hid::backspace},
    {"Tab", hid::tab},
    {"Space", hid::space},
    {"Minus", 45},
    {"Equal", 46},
    {"BracketLeft", 47},
    {"BracketRight", 48},
    {"Backslash", 49},
    {"Semicolon", 51},
    {"Quote", 52},
    {"Backquote", 53},
    {"Comma", 54},
    {"Period", 55},
    {"Slash", 56},
    {"CapsLock", 57},
    {"PrintScreen", hid::print_screen},
    {"ScrollLock", hid::scroll_lock},
    {"Pause", hid::pause},
    {"Insert", hid::insert},
    {"Home", hid::home},
    {"PageUp", hid::page_up},
    {"Delete", hid::delete_key},
    {"End", hid::end},
    {"PageDown", hid::page_down},
    {"ArrowRight", hid::right},
    {"ArrowLeft", hid::left},
    {"ArrowDown", hid::down},
    {"ArrowUp", hid::up},
    {"NumLock", hid::num_lock},
    {"NumpadDivide", hid::keypad_divide},
    {"NumpadMultiply", hid::keypad_multiply},
    {"NumpadSubtract", hid::keypad_minus},
    {"NumpadAdd", hid::keypad_plus},
    {"NumpadEnter", hid::keypad_enter},
    {"NumpadDecimal", hid::keypad_period},
    {"IntlBackslash", 100},
    {"IntlRo", 135},
    {"IntlYen", 137},
    {"ContextMenu", hid::application},
    {"ControlLeft", hid::left_control},
    {"ShiftLeft", 225},
    {"AltLeft", hid::left_alt},
    {"ControlRight", 228},
    {"ShiftRight", 229},
    {"AltRight", hid::right_alt},
    {"MetaLeft", hid::left_gui},
}};

// The number after a prefix ("F10" -> 10), or -1.
int numbered(std::string_view code, std::string_view prefix) {
    // At least one and at most two characters may follow the prefix, so the bare "F" gives -1 and
    // n cannot pass 99.
    if (!code.starts_with(prefix) || code.size() == prefix.size() ||
        code.size() > prefix.size() + 2)
        return -1;
    int n = 0;
    for (char c : code.substr(prefix.size())) {
        // One character that is no digit rejects the whole name, so a word that merely begins with
        // the prefix is not taken for a numbered key.
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

int usage_for_dom_code(std::string_view code) {
    // The exact length is tested first, which keeps code[3] in range. HID letter usages run in
    // alphabetical order, so "KeyC" gives hid::a + 2.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return hid::a + (code[3] - 'A');
    // HID puts 0 after 9, so zero needs its own case and the others count from 1: "Digit3" gives
    // digit_1 + 2.
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return code[5] == '0' ? hid::digit_0 : hid::digit_1 + (code[5] - '1');
    if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9')
        return code[6] == '0' ? hid::keypad_0 : hid::keypad_1 + (code[6] - '1');
    // Numbers outside 1 to 12 fall through; "F13" matches nothing further down and ends as 0.
    if (const int f = numbered(code, "F"); f >= 1 && f <= 12) return hid::f1 + f - 1;
    // Older browsers name the Windows keys after the system.
    if (code == "MetaRight" || code == "OSRight") return hid::right_gui;
    if (code == "OSLeft") return hid::left_gui;
    for (const auto& [name, usage] : named_keys)
        if (name == code) return usage;
    return 0;
}

KeyPress key_press_from_dom(std::string_view code, std::string_view key, int modifiers) {
    auto held = [&](int modifier) { return (modifiers & modifier) != 0; };
    KeyPress press;
    press.usage = usage_for_dom_code(code);
    // The key text counts as typed only when its first character spans all its bytes: "a" does,
    // "F5" does not, since that character covers one byte of two. Control characters below the
    // space are left out too.
    const auto first = utf8_character(key);
    if (first && first->length == key.size() && first->code_point >= ' ')
        press.character = first->code_point;
    press.shift = held(dom_modifier::shift);
    // Ctrl and Alt are provisional here. Flags 22 (ctrl 2, alt 4, alt_graph 16) with "@" typed end
    // with both cleared, while a press whose character is 0 keeps them.
    press.ctrl = held(dom_modifier::ctrl);
    press.alt = held(dom_modifier::alt);
    press.super = held(dom_modifier::meta);
    press.repeat = held(dom_modifier::repeat);
    // Browsers report AltGr as Ctrl and Alt held together (on Windows) or as Alt (elsewhere).
    if (held(dom_modifier::alt_graph) && press.character != 0) press.ctrl = press.alt = false;
    return press;
}
