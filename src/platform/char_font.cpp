// The 8x8 character set, read once from its text source compiled into the program.
#include "platform/char_font.h"

#include <stdexcept>
#include <string>

#include "platform/embedded_files.h"

namespace {

[[noreturn]] void malformed(int line_number, const std::string& what) {
    throw std::runtime_error("font8x8.txt line " + std::to_string(line_number) + ": " + what);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "0xHH" at the start of a header line, followed by the end of the line or a blank.
int header_code(std::string_view line) {
    if (line.size() < 4 || line[0] != '0' || line[1] != 'x') return -1;
    int high = hex_digit(line[2]), low = hex_digit(line[3]);
    if (high < 0 || low < 0) return -1;
    if (line.size() > 4 && line[4] != ' ') return -1;
    return high * 16 + low;
}

}  // namespace

GlyphTable parse_char_font(std::string_view source) {
    GlyphTable table{};
    int next_code = 0;  // the header expected next
    int rows_read = 8;  // rows of the current glyph; 8 when none is open
    int line_number = 0;
    while (!source.empty()) {
        std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (rows_read == 8 && (line.empty() || line[0] == ';')) continue;

        if (rows_read < 8) {
            if (line.size() != 8) malformed(line_number, "a glyph row needs 8 columns");
            std::uint8_t bits = 0;
            for (char c : line) {
                if (c != '.' && c != '#')
                    malformed(line_number, "a glyph row holds only '.' and '#'");
                bits = static_cast<std::uint8_t>(bits << 1 | (c == '#' ? 1 : 0));
            }
            table[next_code - 1][rows_read++] = bits;
            continue;
        }
        int code = header_code(line);
        if (code < 0) malformed(line_number, "expected a header line such as \"0x41 A\"");
        if (code != next_code)
            malformed(line_number, "expected the glyph of code " + std::to_string(next_code));
        ++next_code;
        rows_read = 0;
    }
    if (rows_read < 8) malformed(line_number, "the last glyph has fewer than 8 rows");
    if (next_code != 256) malformed(line_number, "the font ends before code 255");
    return table;
}

const std::array<std::uint8_t, 8>& char_glyph(std::uint8_t code) {
    static const GlyphTable table = [] {
        auto source = embedded_file("font8x8.txt");
        if (!source) throw std::runtime_error("font8x8.txt is not embedded");
        return parse_char_font(*source);
    }();
    return table[code];
}
