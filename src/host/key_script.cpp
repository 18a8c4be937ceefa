/*
 * Turns the text of a key script into a flat list of keys, one string per key. A parser walks the
 * text once: it skips blanks and comments, reads a quoted text or a bare token, then applies a
 * "*N" written directly after it by copying the keys just added. A bare token is tried as a name,
 * a function key, a numeric code and a single character, in that order. Bad input ends in an
 * exception with the line the parser has reached, and the list's length is checked before it
 * grows.
 */
#include "host/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/utf8.h"

namespace {

// Far more than any script needs, small enough that a runaway repeat cannot exhaust memory.
constexpr std::size_t max_keys = 1'000'000;

std::string character(int code) {
    return std::string(1, static_cast<char>(code));
}

struct NamedKey {
    std::string_view name;
    int code;
    bool is_extended;
};

constexpr std::array<NamedKey, 21> named_keys{{
    {"A-H", keys::alt_h, true},        {"Up", keys::up, true},
    {"Down", keys::down, true},        {"Left", keys::left, true},
    {"Right", keys::right, true},      {"Home", keys::home, true},
    {"End", keys::end, true},          {"PgUp", keys::page_up, true},
    {"PgDn", keys::page_down, true},   {"KP-", keys::keypad_minus, true},
    {"KP5", keys::keypad_5, true},     {"KP+", keys::keypad_plus, true},
    {"Ins", keys::insert, true},       {"Del", keys::del, true},
    {"C-Left", keys::ctrl_left, true}, {"C-Right", keys::ctrl_right, true},
    {"Enter", keys::enter, false},     {"Esc", keys::esc, false},
    {"Space", keys::space, false},     {"Backspace", keys::backspace, false},
    {"Tab", keys::tab, false},
}};

// Compares byte by byte without regard to case. The casts matter: std::tolower is undefined for a
// negative char, which a byte of 0x80 or more can be.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A whole decimal number in text, or -1.
long parse_count(std::string_view text) {
    // Nine digits fit even a 32-bit long. A leading minus does parse, so "-5" returns -5 and the
    // callers' range checks refuse it.
    if (text.empty() || text.size() > 9) return -1;
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return -1;
    return value;
}

// F1..F10 with an optional S-, C- or A- prefix; empty when the token is not one.
std::string function_key(std::string_view token) {
    int base = keys::f1;
    if (token.size() > 2 && token[1] == '-') {
        switch (std::toupper(static_cast<unsigned char>(token[0]))) {
            case 'S':
                base = keys::shift_f1;
                break;
            case 'C':
                base = keys::ctrl_f1;
                break;
            case 'A':
                base = keys::alt_f1;
                break;
            default:
                return {};
        }
        token.remove_prefix(2);
    }
    if (token.size() < 2 || (token[0] != 'F' && token[0] != 'f')) return {};
    long n = parse_count(token.substr(1));
    if (n < 1 || n > 10) return {};
    // Counts on the ten codes of each group being consecutive: "S-F3" gives shift_f1 + 2.
    return extended_key(base + static_cast<int>(n) - 1);
}

// Good for one run, which moves the list out. It holds only a view, so the script's text must
// outlive it.
class Parser {
  public:
    explicit Parser(std::string_view script) : script_(script) {
        // Editors may start a UTF-8 file with a byte order mark; it is no key.
        if (script_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    std::vector<std::string> run() {
        while (skip_blanks_and_comments()) {
            const std::size_t first = keys_.size();
            if (at('"'))
                quoted_text();
            else
                add_key(bare_token());
            const long count = repeat_count();
            // Checked before the repeat expands, as each key of a text is checked before it
            // is kept: no script grows the list past the limit first.
            const std::size_t length = keys_.size() - first;
            // The first copy is already in the list, so only count - 1 are added: "ab"*3 has
            // length 2 and adds 4 keys, 6 in all.
            const auto more = length * static_cast<std::size_t>(count - 1);
            // The subtraction cannot wrap, since add_key and this check keep the list at max_keys
            // or below.
            if (more > max_keys - keys_.size()) fail("too many keys");
            keys_.reserve(keys_.size() + more);
            for (long i = 1; i < count; ++i) {
                for (std::size_t k = first; k < first + length; ++k) keys_.push_back(keys_[k]);
            }
        }
        return std::move(keys_);
    }

  private:
    bool at(char c) const { return pos_ < script_.size() && script_[pos_] == c; }
    bool at_blank() const {
        return pos_ < script_.size() && std::isspace(static_cast<unsigned char>(script_[pos_]));
    }

    static std::string message(int line, std::string_view what) {
        return "line " + std::to_string(line) + ": " + std::string(what);
    }
    [[noreturn]] void fail(std::string_view what) const {
        throw KeyScriptError(line_, message(line_, what));
    }

    // Moves to the next token; false at the end of the script.
    bool skip_blanks_and_comments() {
        while (pos_ < script_.size()) {
            // Tested before at_blank, which also accepts a newline and would leave line_ behind.
            // No other method steps over a newline, so this one count keeps error lines right.
            if (at('\n')) {
                ++line_;
                ++pos_;
            } else if (at_blank()) {
                ++pos_;
            } else if (at('#')) {
                while (pos_ < script_.size() && !at('\n')) ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }

    void add_key(std::string key) {
        if (keys_.size() >= max_keys) fail("too many keys");
        keys_.push_back(std::move(key));
    }

    // Each character becomes a key of its own, blanks, "#" and "*" included. An empty text adds
    // nothing.
    void quoted_text() {
        ++pos_;  // opening quote
        for (;;) {
            // Checked before each read, so the index below stays within the script.
            if (pos_ >= script_.size() || at('\n')) fail("quoted text not closed on its line");
            if (static_cast<unsigned char>(script_[pos_]) >= 0x80) {
                add_key(pc_character());
                continue;
            }
            char c = script_[pos_++];
            if (c == '"') break;
            if (c == '\\') {
                // At the end of the script both tests are false, so this fails before the next
                // read. The escaped quote read below is past the closing test and is kept as a
                // key.
                if (!at('"') && !at('\\')) fail("only \\\" and \\\\ may follow a backslash");
                c = script_[pos_++];
            }
            add_key(std::string(1, c));
        }
    }

    // The key of the character at the current position beyond ASCII: a UTF-8 character as the
    // PC's character set has it, or else the byte itself.
    std::string pc_character() {
        const auto decoded = utf8_character(script_.substr(pos_));
        if (!decoded) return std::string(1, script_[pos_++]);
        const std::string_view text = script_.substr(pos_, decoded->length);
        const auto code = cp437_from_unicode(decoded->code_point);
        if (!code)
            fail("\"" + std::string(text) +
                 "\" is not in the PC's character set (chr:N types any)");
        pos_ += decoded->length;
        // "é" is two bytes in UTF-8, C3 A9, but gives one key, the single byte 82 hex.
        return std::string(1, static_cast<char>(*code));
    }

    // "*" and "#" end a token, so as keys they need quotes or a code: chr:42, chr:35.
    std::string bare_token() {
        std::size_t start = pos_;
        while (pos_ < script_.size() && !at_blank() && !at('*') && !at('#')) ++pos_;
        std::string_view token = script_.substr(start, pos_ - start);
        // The caller has already skipped blanks and comments, so only a "*" here can leave the
        // token empty.
        if (token.empty()) fail("a repeat \"*N\" must follow a key");
        // One character beyond ASCII stands for itself, as a printable one does: a UTF-8
        // character as the PC's set has it, a byte that begins none as it stands.
        const auto decoded = utf8_character(token);
        const bool beyond_ascii = static_cast<unsigned char>(token[0]) >= 0x80;
        if (beyond_ascii && (decoded ? decoded->length == token.size() : token.size() == 1)) {
            // pc_character reads at pos_, so go back to the token's start.
            pos_ = start;
            return pc_character();
        }
        std::string key = decode(token);
        if (key.empty()) fail("unknown key \"" + std::string(token) + "\"");
        return key;
    }

    // Empty means unknown. chr:0 is not mistaken for that: it gives a string holding one zero
    // byte. Names ignore case, but a single character keeps its own, so "y" and "Y" differ.
    static std::string decode(std::string_view token) {
        for (const NamedKey& k : named_keys)
            if (same_name(token, k.name))
                return k.is_extended ? extended_key(k.code) : character(k.code);
        if (same_name(token, "Close")) return close_request_key;
        if (std::string key = function_key(token); !key.empty()) return key;
        for (std::string_view prefix : {"ext:", "chr:"}) {
            // A bare "chr:" with no number is not taken here and ends as unknown.
            if (token.size() > 4 && same_name(token.substr(0, 4), prefix)) {
                long n = parse_count(token.substr(4));
                if (n < 0 || n > 255) return {};
                return prefix[0] == 'e' ? extended_key(static_cast<int>(n))
                                        : character(static_cast<int>(n));
            }
        }
        // A single printable character stands for itself ("y", "5").
        if (token.size() == 1 && std::isgraph(static_cast<unsigned char>(token[0])))
            return std::string(token);
        return {};
    }

    long repeat_count() {
        if (!at('*')) return 1;
        ++pos_;
        std::size_t start = pos_;
        while (pos_ < script_.size() && std::isdigit(static_cast<unsigned char>(script_[pos_])))
            ++pos_;
        if (pos_ - start > 9) fail("too many keys");
        long n = parse_count(script_.substr(start, pos_ - start));
        // Refuses "Up*", "Up*0" and "Up*3x": the number must be followed by a blank, a comment or
        // the end.
        if (n < 1 || (pos_ < script_.size() && !at_blank() && !at('#')))
            fail("a repeat needs a whole number of at least 1 after \"*\"");
        // Also bounds the copying loop for an empty text, which turns count - 1 times without
        // adding a key.
        if (n > static_cast<long>(max_keys)) fail("too many keys");
        return n;
    }

    std::string_view script_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<std::string> keys_;
};

}  // namespace

// A script of only blanks and comments gives an empty list. On an error no partial list comes
// back.
std::vector<std::string> parse_key_script(std::string_view script) {
    return Parser(script).run();
}
