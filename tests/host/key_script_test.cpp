/*
 * Checks how a key script's text becomes a list of key strings, and how bad text becomes a
 * KeyScriptError carrying a line number. Most tests walk a table, handing each script to
 * parse_key_script and comparing the keys or the error with the row. The global operator new and
 * delete are replaced for the whole program, but they add to the shared counters only while the
 * memory test has its flag set. That test must zero the counters, set the flag, parse, and clear
 * the flag before it asserts.
 */
#include "host/key_script.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/keys.h"

// Counts the bytes the program holds while a flag is set, and refuses more than a cap, so a
// parse that grows past its bound fails at once instead of taking the machine's memory.
namespace {
std::atomic<bool> counting{false};
// Bytes in counted blocks not yet freed, and the highest value that sum has reached since the test
// last zeroed both.
std::atomic<std::size_t> held{0}, peak{0};
constexpr std::size_t cap = 512u << 20;
// Room in front of each block for its recorded size. A full max_align_t step, not just
// sizeof(std::size_t), keeps the returned pointer aligned for any ordinary type.
constexpr std::size_t header = alignof(std::max_align_t);
}  // namespace

// Writes the size into the header so delete can subtract it without being told. A block made while
// the flag is off records 0, so freeing it later, even during counting, cannot pull the unsigned
// sum below zero.
void* operator new(std::size_t size) {
    const bool count = counting.load();
    if (count && held.load() + size > cap) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = count ? size : 0;
    if (count) {
        const std::size_t now = held += size;
        std::size_t high = peak.load();
        // Raises the peak only if this sum is higher. A failed exchange reloads high with the
        // current peak, so the loop ends once another thread has stored a larger one.
        while (now > high && !peak.compare_exchange_weak(high, now)) {
        }
    }
    return block + header;
}
void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - header;
    // Runs whatever the flag says now: a counted block freed after counting has stopped still
    // takes its bytes back out.
    held -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}
// The compiler may call this sized form instead. It must also step back over the header, as free
// needs the pointer malloc gave.
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

// The explicit length of 1 keeps a zero byte, which building from a C string would drop.
std::string chr(int code) {
    return std::string(1, static_cast<char>(code));
}

struct TokenCase {
    const char* token;
    std::string key;
};

// Function keys run in blocks of ten codes: S-F1 is 84, so S-F10 is 84 + 9 = 93, and c-f3 is 94 +
// 2 = 96. The last rows show that names match in any case, while a single character such as y
// stands for itself.
TEST(KeyScript, EveryNamedTokenGivesItsKey) {
    const TokenCase cases[] = {
        {"F1", extended_key(59)},
        {"F10", extended_key(68)},
        {"S-F1", extended_key(84)},
        {"S-F10", extended_key(93)},
        {"C-F1", extended_key(94)},
        {"C-F10", extended_key(103)},
        {"A-F1", extended_key(104)},
        {"A-F10", extended_key(113)},
        {"A-H", extended_key(35)},
        {"Up", extended_key(72)},
        {"Down", extended_key(80)},
        {"Left", extended_key(75)},
        {"Right", extended_key(77)},
        {"Home", extended_key(71)},
        {"End", extended_key(79)},
        {"PgUp", extended_key(73)},
        {"PgDn", extended_key(81)},
        {"KP-", extended_key(74)},
        {"KP5", extended_key(76)},
        {"KP+", extended_key(78)},
        {"Ins", extended_key(82)},
        {"Del", extended_key(83)},
        {"C-Left", extended_key(115)},
        {"C-Right", extended_key(116)},
        {"Enter", chr(13)},
        {"Esc", chr(27)},
        {"Space", chr(32)},
        {"Backspace", chr(8)},
        {"Tab", chr(9)},
        {"ext:0", extended_key(0)},
        {"ext:255", extended_key(255)},
        {"chr:0", chr(0)},
        {"chr:200", chr(200)},
        {"y", "y"},
        {"enter", chr(13)},
        {"c-f3", extended_key(96)},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(parse_key_script(c.token), std::vector<std::string>{c.key});
    }
}

TEST(KeyScript, SequencesRepeatsCommentsAndQuotes) {
    EXPECT_EQ(parse_key_script("Enter Enter  # logo and notice\nF10\n\tC-F2 \"ONE\" Enter"),
              (std::vector<std::string>{chr(13), chr(13), extended_key(68), extended_key(95), "O",
                                        "N", "E", chr(13)}));
    EXPECT_EQ(parse_key_script("Right*3"), (std::vector<std::string>(3, extended_key(77))));
    // A repeat applies to the whole quoted text, giving a b a b and not a b b.
    EXPECT_EQ(parse_key_script("\"ab\"*2 Esc*1"),
              (std::vector<std::string>{"a", "b", "a", "b", chr(27)}));
    // Inside quotes blanks and '#' are text; \" and \\ are the only escapes.
    EXPECT_EQ(parse_key_script(R"("a #\"\\ b")"),
              (std::vector<std::string>{"a", " ", "#", "\"", "\\", " ", "b"}));
    EXPECT_EQ(parse_key_script("\"\""), std::vector<std::string>{});
    EXPECT_EQ(parse_key_script("  # only a comment\n\n"), std::vector<std::string>{});
    EXPECT_EQ(parse_key_script("F1#comment right after"),
              std::vector<std::string>{extended_key(59)});
    // The literal is split because a hex escape takes every hex digit after it: joined up, \xBF
    // would swallow the F and the 1.
    EXPECT_EQ(
        parse_key_script("\xEF\xBB\xBF"
                         "F1\r\nF2\r\n"),
        (std::vector<std::string>{extended_key(59), extended_key(60)}));  // byte order mark, CR LF
}

struct TextCase {
    const char* script;
    std::vector<std::string> keys;
};

TEST(KeyScript, ACharacterBeyondAsciiIsOneKeyOfThePcCharacterSet) {
    const TextCase cases[] = {
        {"\"caf\u00e9\"", {"c", "a", "f", chr(0x82)}},
        {"\"\u250c\u2500\u2510\"", {chr(0xDA), chr(0xC4), chr(0xBF)}},  // line drawing
        {"\u00e9", {chr(0x82)}},
        {"\"\u00bd\"*2", {chr(0xAB), chr(0xAB)}},
        // Bytes that begin no UTF-8 character are keys as they stand (a script in the PC's
        // own character set), also a sequence cut short by the closing quote.
        {"\"\x82\x41\"", {chr(0x82), "A"}},
        {"\"\xC3\"", {chr(0xC3)}},
        {"\x82", {chr(0x82)}},
        {"F1 \xFF*2 \xC3", {extended_key(59), chr(0xFF), chr(0xFF), chr(0xC3)}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(parse_key_script(c.script), c.keys);
    }
}

struct BadCase {
    const char* script;
    int line;
    const char* words;  // part of the message
};

TEST(KeyScript, ErrorsNameTheLine) {
    const BadCase cases[] = {
        {"F1\nF2\nBogus", 3, "unknown key \"Bogus\""},
        {"F11", 1, "unknown key"},
        {"S-F0", 1, "unknown key"},
        {"X-F1", 1, "unknown key"},
        {"ext:256", 1, "unknown key"},
        {"chr:-1", 1, "unknown key"},
        {"ext:", 1, "unknown key"},
        {"Enter\n\"open", 2, "not closed"},
        {"\"two\nlines\"", 1, "not closed"},
        {"\"a\\n\"", 1, "backslash"},
        {"F1*0", 1, "repeat"},
        {"F1*", 1, "repeat"},
        {"F1*x", 1, "repeat"},
        {"F1*2x", 1, "repeat"},
        {"# c\n*3", 2, "repeat"},
        {"F1*99999999999", 1, "too many keys"},
        {"\"abcdefghij\"*200000", 1, "too many keys"},
        {"F1\n\"\u20ac\"", 2, "character set"},
        {"\u20ac", 1, "character set"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            parse_key_script(c.script);
            // Reached only when the parse returns normally, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const KeyScriptError& e) {
            EXPECT_EQ(e.line, c.line);
            std::string message = e.what();
            EXPECT_NE(message.find("line " + std::to_string(c.line) + ":"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.words), std::string::npos) << message;
        }
    }
}

// One long quoted text is refused for its number of keys while it is read: the keys held
// never exceed the limit's worth, well under the size of the script itself.
TEST(KeyScript, ALongTextIsRefusedWithoutGrowingPastTheLimit) {
    // Built before counting starts, so its 64 MiB are in neither counter and the peak shows the
    // parser's own use.
    const std::string script = "F1\n\"" + std::string(64u << 20, 'a') + "\"";
    held = 0;
    peak = 0;
    counting = true;
    std::string message;
    try {
        parse_key_script(script);
    } catch (const KeyScriptError& e) {
        message = e.what();
    } catch (const std::bad_alloc&) {
        // Hitting the cap is turned into a message that fails the check below, instead of an
        // exception leaving the test with the flag still set.
        message = "out of memory";
    }
    // Cleared before the assertions, whose own allocations would otherwise be counted and could be
    // refused.
    counting = false;
    EXPECT_NE(message.find("line 2: too many keys"), std::string::npos) << message;
    EXPECT_LT(peak.load(), script.size());
}

// Either outcome is fine, a list of keys or a KeyScriptError with a real line; any other exception
// fails the test. The script starts with a zero byte, so it has to be passed as a std::string.
TEST(KeyScript, ArbitraryBytesNeverCrash) {
    std::string script;
    for (int i = 0; i < 256; ++i) script += static_cast<char>(i);
    try {
        parse_key_script(script);
    } catch (const KeyScriptError& e) {
        EXPECT_GE(e.line, 1);
    }
}

}  // namespace
