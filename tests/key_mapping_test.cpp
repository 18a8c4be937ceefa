/*
 * Feeds key presses, given as HID usage numbers with modifiers, to a KeyDecoder and compares what
 * comes back: a PC key string, nothing, or an action for the host window. Ordinary keys are tried
 * one to a fresh decoder. The other tests keep one decoder over several presses, because Num Lock,
 * a waiting prefix and half-typed Alt digits live in it from one call to the next. Alt codes are
 * delivered by release and not by decode, so those tests have to send both.
 */
#include "host/key_mapping.h"

#include <gtest/gtest.h>

namespace {

// An extended key is two characters, a zero and then the code, so F1 is {0, 59}. The braces keep
// the zero, at which a string built from a C literal would end.
std::string ext(int code) {
    return std::string{'\0', static_cast<char>(code)};
}
std::string chr(int code) {
    return std::string(1, static_cast<char>(code));
}

// Sets one flag for each letter in mods. Case counts, as 'L' is Caps Lock, and a letter not listed
// is ignored, so a typing slip in a table gives a press without that modifier.
KeyPress press(int usage, const char* mods = "") {
    KeyPress p;
    p.usage = usage;
    for (const char* m = mods; *m; ++m) {
        if (*m == 's') p.shift = true;
        if (*m == 'c') p.ctrl = true;
        if (*m == 'a') p.alt = true;
        if (*m == 'w') p.super = true;
        if (*m == 'L') p.caps_lock = true;
        if (*m == 'r') p.repeat = true;
    }
    return p;
}

struct Case {
    int usage;
    const char* mods;  // s shift, c ctrl, a alt, w super, L caps lock, r repeat
    std::string key;   // "" : no key
};

// Also checks on each call that the action is pc_key exactly when the key string is not empty.
// Prefix keys, host actions and ignored keys therefore all come back as "".
std::string key_of(KeyDecoder& d, const KeyPress& p) {
    DecodedKey k = d.decode(p);
    EXPECT_EQ(k.action == HostAction::pc_key, !k.pc_key.empty());
    return k.pc_key;
}

TEST(KeyMapping, ScancodesGiveThePcKeys) {
    // The function keys run in blocks of ten: plain from 59, Shift from 84, Ctrl from 94, Alt from
    // 104. Alt wins over the others, so F4 with all three is 104 + 3 = 107, and Super counts as
    // Alt. In the last rows a held key repeats for arrows, digits and Backspace, but not for F1 or
    // Enter.
    const Case cases[] = {
        {hid::f1, "", ext(59)},
        {hid::f10, "", ext(68)},
        {hid::f1, "s", ext(84)},
        {hid::f10, "s", ext(93)},
        {hid::f1, "c", ext(94)},
        {hid::f10, "c", ext(103)},
        {hid::f1, "a", ext(104)},
        {hid::f10, "a", ext(113)},
        {hid::f4, "sca", ext(107)},
        {hid::f2, "w", ext(105)},
        {hid::f3, "wc", ext(106)},
        {hid::a + 7, "a", ext(35)},
        {hid::a + 7, "w", ext(35)},
        {hid::a, "a", ext(30)},
        {hid::z, "a", ext(44)},
        {hid::digit_1, "a", ext(120)},
        {hid::up, "", ext(72)},
        {hid::down, "", ext(80)},
        {hid::left, "", ext(75)},
        {hid::right, "", ext(77)},
        {hid::home, "", ext(71)},
        {hid::end, "", ext(79)},
        {hid::page_up, "", ext(73)},
        {hid::page_down, "", ext(81)},
        {hid::insert, "", ext(82)},
        {hid::delete_key, "", ext(83)},
        {hid::left, "c", ext(115)},
        {hid::right, "c", ext(116)},
        {hid::up, "s", ext(72)},
        {hid::keypad_minus, "", ext(74)},
        {hid::keypad_plus, "", ext(78)},
        {hid::keypad_1 + 4, "", ext(76)},
        {hid::keypad_1 + 7, "", ext(72)},
        {hid::keypad_1 + 7, "s", chr('8')},
        {hid::keypad_0, "", ext(82)},
        {hid::keypad_period, "", ext(83)},
        {hid::keypad_enter, "", chr(13)},
        {hid::enter, "", chr(13)},
        {hid::escape, "", chr(27)},
        {hid::backspace, "", chr(8)},
        {hid::tab, "", chr(9)},
        {hid::space, "", chr(32)},
        {hid::a, "", "a"},
        {hid::a, "s", "A"},
        {hid::a, "L", "A"},
        {hid::a, "sL", "a"},
        {hid::a, "c", chr(1)},
        {hid::digit_1, "", "1"},
        {hid::digit_0, "", "0"},
        {hid::digit_1 + 1, "s", "@"},
        {56, "", "/"},
        {56, "s", "?"},
        {52, "s", "\""},
        {hid::enter, "c", chr(13)},
        {hid::digit_1, "c", ""},
        {hid::space, "a", ""},
        {225, "", ""},
        {hid::f1, "r", ""},
        {hid::enter, "r", ""},
        {hid::left, "r", ext(75)},
        {hid::digit_1 + 5, "r", "6"},
        {hid::backspace, "r", chr(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "usage " << c.usage << " mods '" << c.mods << "'");
        // A new decoder for each row, so that no lock or prefix from one row changes the next.
        KeyDecoder d;
        EXPECT_EQ(key_of(d, press(c.usage, c.mods)), c.key);
    }
}

TEST(KeyMapping, NumLockTurnsTheKeypadToDigitsAndShiftTurnsItBack) {
    KeyDecoder d;
    d.set_num_lock(true);
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 1)), "2");
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 4)), "5");
    EXPECT_EQ(key_of(d, press(hid::keypad_0)), "0");
    EXPECT_EQ(key_of(d, press(hid::keypad_period)), ".");
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 1, "s")), ext(80));
    EXPECT_EQ(key_of(d, press(hid::down)), ext(80));  // the grey arrows stay arrows
    EXPECT_EQ(key_of(d, press(hid::keypad_minus)), ext(74));
    // A press of Num Lock flips the state and gives no key; the same keypad key then goes from "2"
    // back to the down arrow.
    d.decode(press(hid::num_lock));
    EXPECT_FALSE(d.num_lock());
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 1)), ext(80));
    d.decode(press(hid::num_lock));
    EXPECT_TRUE(d.num_lock());
}

TEST(KeyMapping, StickyPrefixesGiveTheChordsToTheNextKeyOnly) {
    KeyDecoder d;
    EXPECT_EQ(key_of(d, press(hid::scroll_lock)), "");
    EXPECT_EQ(d.prefix(), StickyPrefix::alt);
    EXPECT_EQ(key_of(d, press(225)), "");  // a lone Shift keeps the prefix waiting
    // The waiting Alt makes F4 104 + 3 = 107 and is used up by it, so the second F4 is the plain
    // 59 + 3 = 62.
    EXPECT_EQ(key_of(d, press(hid::f4)), ext(107));
    EXPECT_EQ(key_of(d, press(hid::f4)), ext(62));
    // Pause does for Ctrl what Scroll Lock does for Alt: F1 becomes 94.
    EXPECT_EQ(key_of(d, press(hid::pause)), "");
    EXPECT_EQ(key_of(d, press(hid::f1)), ext(94));
    d.decode(press(hid::scroll_lock));
    d.decode(press(hid::scroll_lock));  // pressed again: cancelled
    EXPECT_EQ(key_of(d, press(hid::f1)), ext(59));
    // The Menu key cycles Alt, Ctrl, Shift, none.
    const std::pair<int, std::string> menu_cycle[] = {
        {1, ext(105)}, {2, ext(95)}, {3, ext(85)}, {4, ext(60)}};
    // Each F2 uses up the prefix, so every count of presses starts again from none. The keys are
    // 104 + 1, 94 + 1, 84 + 1 and, after the fourth press, the plain 59 + 1.
    for (const auto& [presses, key] : menu_cycle) {
        for (int i = 0; i < presses; ++i) d.decode(press(hid::application));
        EXPECT_EQ(key_of(d, press(hid::f2)), key) << presses;
    }
    d.decode(press(hid::scroll_lock));
    EXPECT_EQ(key_of(d, press(hid::a + 7)), ext(35));  // Alt-H too
    d.decode(press(hid::scroll_lock));
    EXPECT_EQ(key_of(d, press(hid::space)), "");  // no Alt chord, but the prefix is used up
    EXPECT_EQ(d.prefix(), StickyPrefix::none);
    EXPECT_EQ(key_of(d, press(hid::space)), " ");
}

TEST(KeyMapping, AltWithKeypadDigitsTypesACharacterCode) {
    struct AltCase {
        std::vector<int> digits;  // keypad digits typed with Alt held
        std::string key;          // delivered when Alt is released
    };
    // The number typed is taken modulo 256: 321 - 256 = 65 gives "A", and 256 gives 0, which types
    // nothing. Leading zeros change nothing.
    const AltCase cases[] = {
        {{1, 3, 0}, chr(130)}, {{6, 5}, "A"}, {{0, 0, 6, 5}, "A"}, {{3, 2, 1}, "A"},  // mod 256
        {{2, 5, 6}, ""},                                                              // code 0
    };
    for (const AltCase& c : cases) {
        KeyDecoder d;
        for (int digit : c.digits) {
            // The keypad's 0 does not come before its 1 in the usage numbers, so it needs a case
            // of its own; 3 is keypad_1 + 2.
            int usage = digit == 0 ? hid::keypad_0 : hid::keypad_1 + digit - 1;
            EXPECT_EQ(key_of(d, press(usage, "a")), "");
        }
        // Letting go of Shift must not end the code; only the release of the Alt key delivers it.
        EXPECT_EQ(d.release(225).pc_key, "");
        DecodedKey k = d.release(hid::left_alt);
        EXPECT_EQ(k.pc_key, c.key);
        EXPECT_EQ(d.release(hid::left_alt).pc_key, "");  // once only
    }
    KeyDecoder d;
    EXPECT_EQ(d.release(hid::right_alt).pc_key, "");          // Alt alone types nothing
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 5, "w")), "");  // Super acts as Alt here too
    EXPECT_EQ(d.release(hid::left_gui).pc_key, chr(6));
}

TEST(KeyMapping, LosingFocusLetsGoOfAHalfTypedAltCode) {
    // Alt-Tab away in the middle of Alt 1 3 0: the Alt release that comes after gives nothing,
    // and the next code is typed from the start.
    KeyDecoder d;
    EXPECT_EQ(key_of(d, press(hid::keypad_1, "a")), "");
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 2, "a")), "");
    d.release_all();
    EXPECT_EQ(d.release(hid::left_alt).pc_key, "");
    // Had 1 and 3 been kept, 6 and 5 would make 1365, which is 85 modulo 256 and types "U" instead
    // of "A".
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 5, "a")), "");
    EXPECT_EQ(key_of(d, press(hid::keypad_1 + 4, "a")), "");
    EXPECT_EQ(d.release(hid::left_alt).pc_key, "A");
}

TEST(KeyMapping, WindowKeysAreHostActions) {
    KeyDecoder d;
    EXPECT_EQ(d.decode(press(hid::f11)).action, HostAction::toggle_fullscreen);
    EXPECT_EQ(d.decode(press(hid::f11, "s")).action, HostAction::toggle_scaling);
    EXPECT_EQ(d.decode(press(hid::f12)).action, HostAction::screenshot);
    EXPECT_EQ(d.decode(press(hid::print_screen)).action, HostAction::screenshot);
    // A held F11 repeats, and acting on each repeat would flip the window back and forth.
    EXPECT_EQ(d.decode(press(hid::f11, "r")).action, HostAction::none);
}

}  // namespace
