#include "host/key_mapping.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "host/key_decoder.h"
#include "platform/keys.h"

namespace {

std::string chr(int code) {
    return std::string(1, static_cast<char>(code));
}
const std::string beep = "beep";  // the press is refused

// What a desktop layout types on the keys whose meaning is a character, as X11 reports it
// for a pc105 keyboard: usages 4..29 (letters), 30..39 (top row), 44..56 (space and
// punctuation), then 100 (the key beside left Shift). U'\1' marks a dead key (no character
// of its own) or a key with nothing on that level.
struct Layout {
    const char* name;
    std::u32string_view plain, shifted;
};

constexpr Layout us{"us", U"abcdefghijklmnopqrstuvwxyz1234567890 -=[]\\\1;'`,./<",
                    U"ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*() _+{}|\1:\"~<>?>"};
constexpr Layout german{"de", U"abcdefghijklmnopqrstuvwxzy1234567890 ß\1ü+#\1öä\1,.-<",
                        U"ABCDEFGHIJKLMNOPQRSTUVWXZY!\"§$%&/()= ?\1Ü*'\1ÖÄ°;:_>"};
constexpr Layout french{"fr", U"qbcdefghijkl,noparstuvzxyw&é\"'(-è_çà )=\1$*\1mù²;:!<",
                        U"QBCDEFGHIJKL?NOPARSTUVZXYW1234567890 °+\1£µ\1M%~./§>"};

int usage_index(int usage) {
    if (usage >= hid::a && usage <= hid::digit_0) return usage - hid::a;
    if (usage >= hid::space && usage <= 56) return 36 + usage - hid::space;
    if (usage == 100) return 49;
    return -1;
}

// The press as a host reports it on the layout: the character typed, or for a chord the
// character the key shows. The keypad types digits (the desktop's Num Lock on); the
// mapping goes by the program's Num Lock all the same. Modifiers: s shift, c ctrl, a alt,
// w super, r repeat.
KeyPress on(const Layout& layout, int usage, std::string_view mods) {
    KeyPress p;
    p.usage = usage;
    p.shift = mods.find('s') != mods.npos;
    p.ctrl = mods.find('c') != mods.npos;
    p.alt = mods.find('a') != mods.npos;
    p.super = mods.find('w') != mods.npos;
    p.repeat = mods.find('r') != mods.npos;
    const bool chord = p.ctrl || p.alt || p.super;
    if (int i = usage_index(usage); i >= 0) {
        char32_t c = (p.shift && !chord ? layout.shifted : layout.plain)[i];
        p.character = c == U'\1' ? 0 : c;
    } else if (usage >= hid::keypad_1 && usage <= hid::keypad_0) {
        p.character = usage == hid::keypad_0 ? U'0' : U'1' + (usage - hid::keypad_1);
    }
    return p;
}

std::string outcome(const DecodedKey& k) {
    if (k.action == HostAction::refuse) return beep;
    EXPECT_EQ(k.action == HostAction::pc_key, !k.pc_key.empty());
    return k.pc_key;
}

struct Case {
    int usage;
    const char* mods;  // as for on(), and n: the program's Num Lock on
    std::string key;   // "": no key
};

void expect_cases(const Layout& layout, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << layout.name << " usage " << c.usage << " mods '" << c.mods << "'");
        const bool num_lock = std::string_view(c.mods).find('n') != std::string_view::npos;
        EXPECT_EQ(outcome(map_key(on(layout, c.usage, c.mods), num_lock)), c.key);
    }
}

const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all = {us, german, french};
    return all;
}

TEST(KeyMapping, KeysThatAreNoCharactersAreTheSameOnEveryLayout) {
    const int h = hid::a + 7;  // marked H on all three layouts
    const std::vector<Case> cases = {
        {hid::f1, "", extended_key(59)},
        {hid::f10, "", extended_key(68)},
        {hid::f1, "s", extended_key(84)},
        {hid::f10, "s", extended_key(93)},
        {hid::f1, "c", extended_key(94)},
        {hid::f10, "c", extended_key(103)},
        {hid::f1, "a", extended_key(104)},
        {hid::f10, "a", extended_key(113)},
        {hid::f4, "sca", extended_key(107)},
        {hid::f2, "w", extended_key(105)},
        {hid::f3, "wc", extended_key(106)},
        {h, "a", extended_key(35)},
        {h, "w", extended_key(35)},
        {h, "sa", extended_key(35)},
        {hid::digit_1, "a", extended_key(120)},  // Alt with the top row goes by position
        {hid::digit_0, "a", extended_key(129)},
        {hid::up, "", extended_key(72)},
        {hid::down, "", extended_key(80)},
        {hid::left, "", extended_key(75)},
        {hid::right, "", extended_key(77)},
        {hid::home, "", extended_key(71)},
        {hid::end, "", extended_key(79)},
        {hid::page_up, "", extended_key(73)},
        {hid::page_down, "", extended_key(81)},
        {hid::insert, "", extended_key(82)},
        {hid::delete_key, "", extended_key(83)},
        {hid::left, "c", extended_key(115)},
        {hid::right, "c", extended_key(116)},
        {hid::home, "c", extended_key(119)},
        {hid::up, "s", extended_key(72)},
        {hid::keypad_minus, "", extended_key(74)},
        {hid::keypad_plus, "", extended_key(78)},
        {hid::keypad_1 + 4, "", extended_key(76)},
        {hid::keypad_1 + 7, "", extended_key(72)},
        {hid::keypad_1 + 7, "s", "8"},
        {hid::keypad_1 + 7, "n", "8"},
        {hid::keypad_1 + 7, "ns", extended_key(72)},
        {hid::keypad_1 + 1, "nr", "2"},
        {hid::keypad_0, "", extended_key(82)},
        {hid::keypad_period, "", extended_key(83)},
        {hid::keypad_period, "n", "."},
        {hid::keypad_enter, "", chr(13)},
        {hid::keypad_divide, "", "/"},
        {hid::enter, "", chr(13)},
        {hid::enter, "c", chr(13)},
        {hid::enter, "a", ""},
        {hid::escape, "", chr(27)},
        {hid::backspace, "", chr(8)},
        {hid::backspace, "r", chr(8)},
        {hid::tab, "", chr(9)},
        {hid::tab, "s", chr(9)},
        {hid::space, "", " "},
        {hid::space, "a", ""},
        {hid::space, "c", ""},
        {hid::left_shift, "s", ""},
        {hid::f1, "r", ""},
        {hid::enter, "r", ""},
        {hid::left, "r", extended_key(75)},
        {h, "r", ""},  // letters do not repeat
    };
    for (const Layout& layout : layouts()) expect_cases(layout, cases);
}

TEST(KeyMapping, CharactersFollowTheUsLayout) {
    expect_cases(us, {
                         {hid::a, "", "a"},
                         {hid::a, "s", "A"},
                         {hid::a + 24, "", "y"},
                         {hid::z, "", "z"},
                         {hid::digit_1, "", "1"},
                         {hid::digit_0, "", "0"},
                         {hid::digit_1 + 5, "r", "6"},  // digits repeat: they move by ten
                         {hid::digit_1 + 1, "s", "@"},
                         {hid::digit_1 + 1, "sr", ""},
                         {51, "r", ";"},  // so do the keys from : to ?, which move too
                         {56, "", "/"},
                         {56, "s", "?"},
                         {52, "s", "\""},
                         {hid::a, "c", chr(1)},
                         {hid::z, "a", extended_key(44)},
                         {hid::a + 16, "a", extended_key(16)},  // Alt-Q
                         {hid::digit_1, "c", ""},
                     });
}

TEST(KeyMapping, CharactersFollowTheGermanLayout) {
    const int y_place = hid::a + 24, z_place = hid::z;  // where a US keyboard has Y and Z
    expect_cases(german, {
                             {z_place, "", "y"},
                             {z_place, "s", "Y"},
                             {y_place, "", "z"},
                             {y_place, "s", "Z"},
                             {y_place, "a", extended_key(44)},  // Alt-Z is the key marked Z
                             {z_place, "a", extended_key(21)},  // Alt-Y
                             {y_place, "c", chr(26)},
                             {45, "", chr(225)},   // ß
                             {47, "", chr(129)},   // ü
                             {47, "s", chr(154)},  // Ü
                             {51, "", chr(148)},   // ö
                             {52, "s", chr(142)},  // Ä
                             {53, "s", chr(248)},  // °
                             {hid::digit_1 + 1, "s", "\""},
                             {hid::digit_1 + 6, "s", "/"},
                             {hid::digit_1 + 2, "s", beep},  // § stands among the control codes
                             {46, "", ""},                   // the dead acute waits
                             {100, "", "<"},
                             {100, "s", ">"},
                             {47, "a", ""},  // Alt-ü is no chord
                         });
}

TEST(KeyMapping, CharactersFollowTheFrenchLayout) {
    const int a_place = hid::a, q_place = hid::a + 16, m_place = hid::a + 12;
    expect_cases(french, {
                             {q_place, "", "a"},
                             {a_place, "", "q"},
                             {hid::a + 22, "", "z"},  // the key a US keyboard marks W
                             {51, "", "m"},
                             {m_place, "", ","},
                             {q_place, "a", extended_key(30)},  // Alt-A is the key marked A
                             {a_place, "a", extended_key(16)},  // Alt-Q
                             {51, "a", extended_key(50)},       // Alt-M
                             {m_place, "a", ""},                // the comma key makes no chord
                             {q_place, "c", chr(1)},
                             {hid::digit_1, "", "&"},
                             {hid::digit_1, "s", "1"},  // digits with Shift
                             {hid::digit_0, "s", "0"},
                             {hid::digit_1 + 4, "sr", "5"},
                             {hid::digit_1, "r", ""},
                             {hid::digit_1, "a", extended_key(120)},
                             {hid::digit_1 + 1, "", chr(130)},  // é
                             {hid::digit_1 + 6, "", chr(138)},  // è
                             {hid::digit_1 + 8, "", chr(135)},  // ç
                             {hid::digit_0, "", chr(133)},      // à
                             {52, "", chr(151)},                // ù
                             {53, "", chr(253)},                // ²
                             {45, "s", chr(248)},               // °
                             {48, "s", chr(156)},               // £
                             {49, "s", chr(230)},               // µ
                             {56, "s", beep},                   // §
                             {47, "", ""},                      // the dead circumflex waits
                         });
}

// Characters the layout composes or types through AltGr reach the mapping as the text of the
// press; so does text that came with no known key.
TEST(KeyMapping, ComposedAndAltGrCharactersAreTheirCodesOrARefusal) {
    struct Typed {
        int usage;
        char32_t character;
        std::string key;
    };
    const int e_place = hid::a + 4, q_place = hid::a + 16;
    const Typed cases[] = {
        {e_place, U'é', chr(130)},  // dead acute, then E
        {e_place, U'ê', chr(136)},  // dead circumflex, then E
        {e_place, U'ë', chr(137)},
        {hid::a + 20, U'Ü', chr(154)},
        {hid::space, U'^', "^"},  // a dead key, then Space: the accent itself
        {q_place, U'@', "@"},     // AltGr-Q on a German layout
        {e_place, U'€', beep},    // AltGr-E: not in the PC's character set
        {e_place, U'ę', beep},
        {e_place, U'♪', beep},  // looks like code 13, which would be Enter
        {0, U'ñ', chr(164)},
        {0, U'☺', beep},
        {0, 0, ""},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(testing::Message() << "usage " << c.usage << " U+" << std::hex
                                        << static_cast<unsigned>(c.character));
        KeyPress p;
        p.usage = c.usage;
        p.character = c.character;
        EXPECT_EQ(outcome(map_key(p, false)), c.key);
    }
    // A key shows a letter of another script: chords use the letter of its place.
    KeyPress cyrillic;
    cyrillic.usage = hid::a + 7;
    cyrillic.character = U'р';
    cyrillic.alt = true;
    EXPECT_EQ(outcome(map_key(cyrillic, false)), extended_key(35));
    cyrillic.alt = false;
    EXPECT_EQ(outcome(map_key(cyrillic, false)), beep);
}

TEST(KeyDecoder, NumLockTurnsTheKeypadToDigitsAndShiftTurnsItBack) {
    KeyDecoder d;
    d.set_num_lock(true);
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 1, ""))), "2");
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 1, "s"))), extended_key(80));
    EXPECT_EQ(outcome(d.decode(on(us, hid::down, ""))), extended_key(80));  // the grey arrows stay
    d.decode(on(us, hid::num_lock, ""));
    EXPECT_FALSE(d.num_lock());
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 1, ""))), extended_key(80));
    d.decode(on(us, hid::num_lock, "r"));  // a held key toggles once
    EXPECT_FALSE(d.num_lock());
    d.decode(on(us, hid::num_lock, ""));
    EXPECT_TRUE(d.num_lock());
}

TEST(KeyDecoder, StickyPrefixesGiveTheChordsToTheNextKeyOnly) {
    KeyDecoder d;
    EXPECT_EQ(outcome(d.decode(on(us, hid::scroll_lock, ""))), "");
    EXPECT_EQ(d.prefix(), StickyPrefix::alt);
    EXPECT_EQ(outcome(d.decode(on(us, hid::left_shift, "s"))), "");  // a lone Shift waits
    EXPECT_EQ(outcome(d.decode(on(us, hid::f4, ""))), extended_key(107));
    EXPECT_EQ(outcome(d.decode(on(us, hid::f4, ""))), extended_key(62));
    EXPECT_EQ(outcome(d.decode(on(us, hid::pause, ""))), "");
    EXPECT_EQ(outcome(d.decode(on(us, hid::f1, ""))), extended_key(94));
    d.decode(on(us, hid::scroll_lock, ""));
    d.decode(on(us, hid::scroll_lock, ""));  // pressed again: cancelled
    EXPECT_EQ(outcome(d.decode(on(us, hid::f1, ""))), extended_key(59));
    // The Menu key cycles Alt, Ctrl, Shift, none.
    const std::pair<int, std::string> menu_cycle[] = {{1, extended_key(105)},
                                                      {2, extended_key(95)},
                                                      {3, extended_key(85)},
                                                      {4, extended_key(60)}};
    for (const auto& [presses, key] : menu_cycle) {
        for (int i = 0; i < presses; ++i) d.decode(on(us, hid::application, ""));
        EXPECT_EQ(outcome(d.decode(on(us, hid::f2, ""))), key) << presses;
    }
    // With a prefix the key's typed character names the chord's letter, on any layout.
    d.decode(on(us, hid::scroll_lock, ""));
    EXPECT_EQ(outcome(d.decode(on(french, hid::a + 16, ""))), extended_key(30));  // Alt-A
    d.decode(on(us, hid::pause, ""));
    EXPECT_EQ(outcome(d.decode(on(german, hid::a + 24, ""))), chr(26));  // Ctrl-Z
    d.decode(on(us, hid::scroll_lock, ""));
    EXPECT_EQ(outcome(d.decode(on(us, hid::space, ""))), "");  // no chord, prefix used up
    EXPECT_EQ(d.prefix(), StickyPrefix::none);
    EXPECT_EQ(outcome(d.decode(on(us, hid::space, ""))), " ");
}

TEST(KeyDecoder, AltWithKeypadDigitsTypesACharacterCode) {
    struct AltCase {
        std::vector<int> digits;  // keypad digits typed with Alt held
        std::string key;          // delivered when Alt is released
    };
    const AltCase cases[] = {
        {{1, 3, 0}, chr(130)}, {{6, 5}, "A"}, {{0, 0, 6, 5}, "A"}, {{3, 2, 1}, "A"},  // mod 256
        {{2, 5, 6}, ""},                                                              // code 0
    };
    for (const AltCase& c : cases) {
        KeyDecoder d;
        for (int digit : c.digits) {
            int usage = digit == 0 ? hid::keypad_0 : hid::keypad_1 + digit - 1;
            EXPECT_EQ(outcome(d.decode(on(german, usage, "a"))), "");
        }
        EXPECT_EQ(d.release(hid::left_shift).pc_key, "");
        EXPECT_EQ(d.release(hid::left_alt).pc_key, c.key);
        EXPECT_EQ(d.release(hid::left_alt).pc_key, "");  // once only
    }
    KeyDecoder d;
    EXPECT_EQ(d.release(hid::right_alt).pc_key, "");                   // Alt alone types nothing
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 5, "w"))), "");  // Super as Alt
    EXPECT_EQ(d.release(hid::left_gui).pc_key, chr(6));
}

TEST(KeyDecoder, LosingFocusLetsGoOfAHalfTypedAltCode) {
    // Alt-Tab away in the middle of Alt 1 3 0: the Alt release that comes after gives nothing,
    // and the next code is typed from the start.
    KeyDecoder d;
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1, "a"))), "");
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 2, "a"))), "");
    d.release_all();
    EXPECT_EQ(d.release(hid::left_alt).pc_key, "");
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 5, "a"))), "");
    EXPECT_EQ(outcome(d.decode(on(us, hid::keypad_1 + 4, "a"))), "");
    EXPECT_EQ(d.release(hid::left_alt).pc_key, "A");
}

TEST(KeyDecoder, WindowKeysAreHostActions) {
    KeyDecoder d;
    EXPECT_EQ(d.decode(on(us, hid::f11, "")).action, HostAction::toggle_fullscreen);
    EXPECT_EQ(d.decode(on(us, hid::f11, "s")).action, HostAction::toggle_scaling);
    EXPECT_EQ(d.decode(on(us, hid::f12, "")).action, HostAction::screenshot);
    EXPECT_EQ(d.decode(on(us, hid::print_screen, "")).action, HostAction::screenshot);
    EXPECT_EQ(d.decode(on(us, hid::f11, "r")).action, HostAction::none);
}

}  // namespace
