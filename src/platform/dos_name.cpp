/*
 * Checks 8.3 names and patterns, translates names between PC characters and the host's UTF-8, and
 * matches and lays out the results. Plain names, patterns and names read from the host all pass
 * through checked(), which returns them in upper case with at most one point. Matching and listing
 * make no checks of their own and count on that form.
 */
#include "platform/dos_name.h"

#include <array>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

constexpr std::size_t base_length = 8;
constexpr std::size_t extension_length = 3;

bool is_name_char(unsigned char c) {
    if (c >= 128) return true;  // the upper half of the PC character set
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";
    return punctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// Changes ASCII letters only; bytes from 128 up keep their case, so two names differing there stay
// different.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<std::string> checked(std::string_view name, bool wildcards) {
    // The first point splits the name. A second one lands in the extension and is refused as a
    // character: "A.B.C" has the extension "B.C", short enough but not valid.
    const std::size_t point = name.find('.');
    std::string_view base = name.substr(0, point);
    std::string_view extension =
        point == std::string_view::npos ? std::string_view{} : name.substr(point + 1);
    // Wildcards count towards the lengths, so "ABCDEFGH*" is refused at nine characters.
    if (base.empty() || base.size() > base_length || extension.size() > extension_length)
        return std::nullopt;
    auto part_ok = [&](std::string_view part) {
        for (char c : part) {
            const bool wild = c == '*' || c == '?';
            if (!is_name_char(static_cast<unsigned char>(c)) && !(wildcards && wild)) return false;
        }
        return true;
    };
    if (!part_ok(base) || !part_ok(extension)) return std::nullopt;
    std::string result;
    for (char c : base) result += upper(c);
    if (!extension.empty()) {
        result += '.';
        for (char c : extension) result += upper(c);
    }
    return result;
}

// The eleven blank-padded characters of a name or pattern, * expanded into ?s.
std::array<char, 11> expanded(std::string_view name) {
    std::array<char, 11> out;
    out.fill(' ');
    const std::size_t point = name.find('.');
    auto fill = [&](std::string_view part, std::size_t at, std::size_t length) {
        for (std::size_t i = 0; i < part.size() && i < length; ++i) {
            if (part[i] == '*') {
                // Whatever follows a * in the same part is ignored: "A*B.C" becomes A, seven ?s, C
                // and two blanks.
                for (std::size_t j = i; j < length; ++j) out[at + j] = '?';
                return;
            }
            out[at + i] = part[i];
        }
    };
    fill(name.substr(0, point), 0, base_length);
    if (point != std::string_view::npos)
        fill(name.substr(point + 1), base_length, extension_length);
    return out;
}

}  // namespace

std::optional<std::string> dos_name(std::string_view name) {
    return checked(name, false);
}

std::string host_file_name(std::string_view name) {
    std::string host;
    for (char c : name) append_utf8(host, unicode_from_cp437(static_cast<std::uint8_t>(c)));
    return host;
}

std::optional<std::string> dos_name_of_host_file(std::string_view host_name) {
    std::string pc_name;
    for (std::size_t i = 0; i < host_name.size();) {
        const auto character = utf8_character(host_name.substr(i));
        const auto code = character ? cp437_from_unicode(character->code_point) : std::nullopt;
        // One character without a PC code sends the whole name back to its raw bytes, where a
        // three-byte character fills three of the eight places.
        if (!code) return dos_name(host_name);
        pc_name += static_cast<char>(*code);
        i += character->length;
    }
    return dos_name(pc_name);
}

std::optional<std::string> dos_pattern(std::string_view pattern) {
    return checked(pattern, true);
}

bool dos_pattern_matches(std::string_view pattern, std::string_view name) {
    const auto want = expanded(pattern);
    const auto have = expanded(name);
    for (std::size_t i = 0; i < want.size(); ++i) {
        // A ? also accepts the blank padding, but a blank in the pattern needs a blank: "A?"
        // matches "A" and "AB", not "ABC".
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}

std::string listing_form(std::string_view name) {
    const std::size_t point = name.find('.');
    std::string base(name.substr(0, point));
    std::string extension =
        point == std::string_view::npos ? "" : std::string(name.substr(point + 1));
    // Padding both parts makes a valid name twelve characters long, so listed columns line up.
    base.resize(base_length, ' ');
    const char separator = extension.empty() ? ' ' : '.';
    extension.resize(extension_length, ' ');
    return base + separator + extension;
}
