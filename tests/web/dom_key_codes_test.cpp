// The page's keyboard: browser key events (the physical key's name and the character the
// layout typed) reach the PC keys the window's do, through the same decoder.
#include "web/dom_key_codes.h"

#include <gtest/gtest.h>

#include "host/key_decoder.h"

namespace {

using namespace dom_modifier;

std::string extended(int code) {
    return std::string{'\0', static_cast<char>(code)};
}

DecodedKey press(KeyDecoder& decoder, const char* code, const char* key = "", int modifiers = 0) {
    return decoder.decode(key_press_from_dom(code, key, modifiers));
}

TEST(DomKeyCodes, BrowserKeyEventsGiveThePcKeysOfTheWindow) {
    struct Case {
        const char* code;
        const char* key;
        int modifiers;
        std::string pc_key;
    };
    const Case cases[] = {
        {"KeyA", "a", 0, "a"},
        {"KeyZ", "Z", shift, "Z"},
        {"KeyZ", "y", 0, "y"},  // a German layout: characters follow the layout
        {"Semicolon", "\u00f6", 0, "\x94"},
        {"Digit2", "\"", shift, "\""},
        {"KeyQ", "@", ctrl | alt | alt_graph, "@"},  // AltGr on Windows
        {"KeyQ", "@", alt | alt_graph, "@"},         // AltGr elsewhere
        {"KeyH", "h", alt, extended(35)},
        {"KeyH", "\u02d9", alt, extended(35)},  // Option-H: the chord of the key's place
        {"KeyW", "w", ctrl, "\x17"},
        {"Digit9", "9", alt, extended(128)},
        {"", "\u00e9", 0, "\x82"},  // a key the browser cannot name that typed a character
        {"Space", " ", 0, " "},
        {"Enter", "Enter", 0, "\r"},
        {"NumpadEnter", "Enter", 0, "\r"},
        {"Escape", "Escape", 0, "\x1b"},
        {"Backspace", "Backspace", 0, "\b"},
        {"Tab", "Tab", 0, "\t"},
        {"F1", "F1", 0, extended(59)},
        {"F10", "F10", 0, extended(68)},
        {"F3", "F3", shift, extended(86)},
        {"F5", "F5", ctrl, extended(98)},
        {"F4", "F4", alt, extended(107)},
        {"F2", "F2", meta, extended(105)},  // the Windows key acts as Alt
        {"ArrowLeft", "ArrowLeft", ctrl, extended(115)},
        {"ArrowRight", "ArrowRight", 0, extended(77)},
        {"ArrowUp", "ArrowUp", 0, extended(72)},
        {"ArrowDown", "ArrowDown", 0, extended(80)},
        {"Home", "Home", 0, extended(71)},
        {"End", "End", 0, extended(79)},
        {"PageUp", "PageUp", 0, extended(73)},
        {"PageDown", "PageDown", ctrl, extended(118)},
        {"Insert", "Insert", 0, extended(82)},
        {"Delete", "Delete", 0, extended(83)},
        {"Numpad7", "Home", 0, extended(71)},  // the program's Num Lock is off
        {"Numpad0", "0", shift, "0"},
        {"NumpadDecimal", "Delete", 0, extended(83)},
        {"NumpadSubtract", "-", 0, extended(74)},
        {"NumpadAdd", "+", 0, extended(78)},
        {"NumpadMultiply", "*", 0, "*"},
        {"NumpadDivide", "/", 0, "/"},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        const DecodedKey key = press(decoder, c.code, c.key, c.modifiers);
        EXPECT_EQ(key.action, HostAction::pc_key) << c.code << " " << c.key;
        EXPECT_EQ(key.pc_key, c.pc_key) << c.code << " " << c.key;
    }
}

TEST(DomKeyCodes, WhatGivesNoKeyOrABeep) {
    KeyDecoder decoder;
    EXPECT_EQ(press(decoder, "KeyE", "Dead").action, HostAction::none);  // waits for the next
    EXPECT_EQ(press(decoder, "KeyE", "\u20ac", alt_graph).action, HostAction::refuse);
    EXPECT_EQ(press(decoder, "KeyA", "a", repeat).action, HostAction::none);
    EXPECT_EQ(press(decoder, "ArrowUp", "ArrowUp", repeat).pc_key, extended(72));
    EXPECT_EQ(press(decoder, "", "Unidentified").action, HostAction::none);
}

TEST(DomKeyCodes, HostKeysPrefixesAndAltDigitsWorkByName) {
    KeyDecoder decoder;
    EXPECT_EQ(press(decoder, "F11").action, HostAction::toggle_fullscreen);
    EXPECT_EQ(press(decoder, "F11", "F11", shift).action, HostAction::toggle_scaling);
    EXPECT_EQ(press(decoder, "F12").action, HostAction::screenshot);
    EXPECT_EQ(press(decoder, "PrintScreen").action, HostAction::screenshot);
    // Chords the browser keeps: Scroll Lock, Pause and the Menu key lend Alt, Ctrl, Shift.
    press(decoder, "ScrollLock");
    EXPECT_EQ(press(decoder, "F4", "F4").pc_key, extended(107));
    press(decoder, "Pause");
    EXPECT_EQ(press(decoder, "KeyW", "w").pc_key, "\x17");
    for (int i = 0; i < 3; ++i) press(decoder, "ContextMenu");
    EXPECT_EQ(press(decoder, "F1", "F1").pc_key, extended(84));
    // Alt held, 1 3 0 on the keypad, Alt let go: character 130.
    for (const char* digit : {"Numpad1", "Numpad3", "Numpad0"})
        EXPECT_EQ(press(decoder, digit, "", alt).action, HostAction::none);
    EXPECT_EQ(decoder.release(usage_for_dom_code("AltLeft")).pc_key, "\x82");
    EXPECT_NE(usage_for_dom_code("MetaLeft"), 0);
    EXPECT_EQ(usage_for_dom_code("MetaRight"), usage_for_dom_code("OSRight"));
    EXPECT_EQ(usage_for_dom_code("NumLock"), hid::num_lock);
}

TEST(DomKeyCodes, NamesWithoutAKeyGiveNothing) {
    for (const char* code : {"", "Key", "Keya", "KeyAB", "Digit", "Digit10", "F", "F0", "F13",
                             "F100", "Numpad", "Numpad10", "Lang1", "Unidentified", "enter"})
        EXPECT_EQ(usage_for_dom_code(code), 0) << '"' << code << '"';
}

}  // namespace
