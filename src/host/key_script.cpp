#include "host/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/cp437.h"
#include "platform/host.h"

namespace {

// Far more than any script needs, small enough that a runaway repeat cannot exhaust memory.
constexpr std::size_t max_keys = 1'000'000;

std::string extended(int code) {
    return std::string{'\0', static_cast<char>(code)};
}
std::string character(int code) {
    return std::string(1, static_cast<char>(code));
}

struct NamedKey {
    std::string_view name;
    int code;
    bool is_extended;
};

constexpr std::array<NamedKey, 21> named_keys{{
    {"A-H", 35, true},    {"Up", 72, true},   {"Down", 80, true},    {"Left", 75, true},
    {"Right", 77, true},  {"Home", 71, true}, {"End", 79, true},     {"PgUp", 73, true},
    {"PgDn", 81, true},   {"KP-", 74, true},  {"KP5", 76, true},     {"KP+", 78, true},
    {"Ins", 82, true},    {"Del", 83, true},  {"C-Left", 115, true}, {"C-Right", 116, true},
    {"Enter", 13, false}, {"Esc", 27, false}, {"Space", 32, false},  {"Backspace", 8, false},
    {"Tab", 9, false},
}};

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// One UTF-8 character at the start of the text: its code point and length in bytes. Nothing
// when the bytes begin no well-formed character (then they are keys as they stand).
struct Utf8Character {
    char32_t code_point;
    std::size_t length;
};

std::optional<Utf8Character> utf8_character(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return std::nullopt;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return Utf8Character{code, length};
}

// A whole decimal number in text, or -1.
long parse_count(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return -1;
    return value;
}

// F1..F10 with an optional S-, C- or A- prefix; empty when the token is not one.
std::string function_key(std::string_view token) {
    int base = 59;
    if (token.size() > 2 && token[1] == '-') {
        switch (std::toupper(static_cast<unsigned char>(token[0]))) {
            case 'S':
                base = 84;
                break;
            case 'C':
                base = 94;
                break;
            case 'A':
                base = 104;
                break;
            default:
                return {};
        }
        token.remove_prefix(2);
    }
    if (token.size() < 2 || (token[0] != 'F' && token[0] != 'f')) return {};
    long n = parse_count(token.substr(1));
    if (n < 1 || n > 10) return {};
    return extended(base + static_cast<int>(n) - 1);
}

class Parser {
  public:
    explicit Parser(std::string_view script) : script_(script) {
        // Editors may start a UTF-8 file with a byte order mark; it is no key.
        if (script_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    std::vector<std::string> run() {
        while (skip_blanks_and_comments()) {
            int token_line = line_;
            std::vector<std::string> keys = at('"') ? quoted_text() : bare_token();
            long count = repeat_count();
            if (keys.size() * static_cast<std::size_t>(count) > max_keys - keys_.size())
                throw KeyScriptError(token_line, message(token_line, "too many keys"));
            for (long i = 0; i < count; ++i) keys_.insert(keys_.end(), keys.begin(), keys.end());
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

    std::vector<std::string> quoted_text() {
        ++pos_;  // opening quote
        std::vector<std::string> keys;
        for (;;) {
            if (pos_ >= script_.size() || at('\n')) fail("quoted text not closed on its line");
            if (static_cast<unsigned char>(script_[pos_]) >= 0x80) {
                keys.push_back(pc_character());
                continue;
            }
            char c = script_[pos_++];
            if (c == '"') break;
            if (c == '\\') {
                if (!at('"') && !at('\\')) fail("only \\\" and \\\\ may follow a backslash");
                c = script_[pos_++];
            }
            keys.push_back(std::string(1, c));
        }
        return keys;
    }

    // The key of the character at the current position beyond ASCII: a UTF-8 character as the
    // PC's character set has it, or else the byte itself.
    std::string pc_character() {
        const auto decoded = utf8_character(script_.substr(pos_));
        if (!decoded) return std::string(1, script_[pos_++]);
        const std::string_view text = script_.substr(pos_, decoded->length);
        const auto code = cp437_from_unicode(decoded->code_point);
        if (!code)
            fail("\"" + std::string(text) + "\" is not in the PC's character set (chr:N types any)");
        pos_ += decoded->length;
        return std::string(1, static_cast<char>(*code));
    }

    std::vector<std::string> bare_token() {
        std::size_t start = pos_;
        while (pos_ < script_.size() && !at_blank() && !at('*') && !at('#')) ++pos_;
        std::string_view token = script_.substr(start, pos_ - start);
        if (token.empty()) fail("a repeat \"*N\" must follow a key");
        // One character beyond ASCII stands for itself, as a printable one does.
        if (const auto decoded = utf8_character(token); decoded && decoded->length == token.size()) {
            pos_ = start;
            return {pc_character()};
        }
        std::string key = decode(token);
        if (key.empty()) fail("unknown key \"" + std::string(token) + "\"");
        return {key};
    }

    static std::string decode(std::string_view token) {
        for (const NamedKey& k : named_keys)
            if (same_name(token, k.name))
                return k.is_extended ? extended(k.code) : character(k.code);
        if (same_name(token, "Close")) return close_request_key;
        if (std::string key = function_key(token); !key.empty()) return key;
        for (std::string_view prefix : {"ext:", "chr:"}) {
            if (token.size() > 4 && same_name(token.substr(0, 4), prefix)) {
                long n = parse_count(token.substr(4));
                if (n < 0 || n > 255) return {};
                return prefix[0] == 'e' ? extended(static_cast<int>(n))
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
        if (n < 1 || (pos_ < script_.size() && !at_blank() && !at('#')))
            fail("a repeat needs a whole number of at least 1 after \"*\"");
        if (n > static_cast<long>(max_keys)) fail("too many keys");
        return n;
    }

    std::string_view script_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<std::string> keys_;
};

}  // namespace

std::vector<std::string> parse_key_script(std::string_view script) {
    return Parser(script).run();
}
