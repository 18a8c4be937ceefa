#pragma once
// The PC's keys as the keyboard hands them over: a character is one byte, an extended key
// two, a zero and its code. Everything that makes, reads or names a key uses these.
#include <string>

namespace keys {

// Extended codes.
inline constexpr int alt_h = 35;
inline constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f10 = 68;
inline constexpr int home = 71, up = 72, page_up = 73, keypad_minus = 74, left = 75;
inline constexpr int keypad_5 = 76, right = 77, keypad_plus = 78, end = 79, down = 80;
inline constexpr int page_down = 81, insert = 82, del = 83;
inline constexpr int shift_f1 = 84, shift_f10 = 93;
inline constexpr int ctrl_f1 = 94, ctrl_f2 = 95, ctrl_f10 = 103;
inline constexpr int alt_f1 = 104, alt_f2 = 105, alt_f4 = 107, alt_f5 = 108, alt_f10 = 113;
inline constexpr int ctrl_left = 115, ctrl_right = 116, ctrl_end = 117, ctrl_page_down = 118;
inline constexpr int ctrl_home = 119, alt_1 = 120, ctrl_page_up = 132;  // Alt-1..Alt-0: 120..129

// Characters.
inline constexpr int backspace = 8, tab = 9, enter = 13, esc = 27, space = 32;
// "0".."9" and ":" to "?": with Num Lock or Shift the keypad arrows give the digits, and all
// of them move the cursor ten pixels.
inline constexpr int first_digit_key = '0', last_digit_key = '?';

}  // namespace keys

// The two bytes of an extended key.
inline std::string extended_key(int code) {
    return std::string{'\0', static_cast<char>(code)};
}

// F1..F10 and Shift-, Ctrl- and Alt-F1..F10: the codes of the key table.
constexpr bool is_function_key(int code) {
    return (code >= keys::f1 && code <= keys::f10) ||
           (code >= keys::shift_f1 && code <= keys::alt_f10);
}

// The cursor and keypad keys Home..PgDn, which move the cursor and the frame one step.
constexpr bool is_movement_key(int code) {
    return code >= keys::home && code <= keys::page_down;
}

// A digit key "0".."?".
constexpr bool is_digit_key(int code) {
    return code >= keys::first_digit_key && code <= keys::last_digit_key;
}
