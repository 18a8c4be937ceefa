#pragma once
// A browser key event as the press the hosts' shared key mapping takes, so the page's keyboard
// maps keys exactly as the window does: KeyboardEvent.code for the physical key,
// KeyboardEvent.key for the character the user's layout typed.
#include <string_view>

#include "host/key_mapping.h"

// The USB HID usage of the browser's name of a physical key; 0 for a name without one.
int usage_for_dom_code(std::string_view code);

// The event's modifier flags as the page passes them.
namespace dom_modifier {
constexpr int shift = 1, ctrl = 2, alt = 4, meta = 8, alt_graph = 16, repeat = 32;
}

// key: KeyboardEvent.key in UTF-8 ("a", "\u00e9", "Dead", "F5"); a single character is what the
// press typed. An AltGr that typed a character of its own is no Ctrl or Alt chord.
KeyPress key_press_from_dom(std::string_view code, std::string_view key, int modifiers);
