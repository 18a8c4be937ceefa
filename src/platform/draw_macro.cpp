// The drawing-string interpreter: pen moves and colour changes from a short text.
#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/graphics_services.h"

namespace {

// Reads the text one command at a time; blanks and ';' between items are skipped.
struct MacroReader {
    std::string_view text;
    std::size_t at = 0;

    void skip_blanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == ';')) ++at;
    }
    bool done() {
        skip_blanks();
        return at >= text.size();
    }
    // Reads at the current place without a bounds check or a skip, so done() must have just
    // returned false. Lower case is folded, so "r5" and "R5" are the same command.
    char letter() {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++])));
    }
    bool number_follows() {
        skip_blanks();
        return at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) ||
                                    text[at] == '+' || text[at] == '-');
    }
    bool sign_follows() {
        skip_blanks();
        return at < text.size() && (text[at] == '+' || text[at] == '-');
    }
    // A whole number, optionally signed; a sign without digits is a bad string.
    int number() {
        skip_blanks();
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        // Blanks may stand between sign and digits, so "- 5" reads as -5.
        skip_blanks();
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            throw Fault{fault_illegal_call, 0};
        std::int64_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at++] - '0');
            // Checked after each digit, so a long run of digits faults before the value can
            // overflow; the result stays within -32767 to 32767.
            if (value > 32767) throw Fault{fault_illegal_call, 0};
        }
        return static_cast<int>(negative ? -value : value);
    }
    // A command without a number moves one step: "U" equals "U1". A signed count is accepted too,
    // and "U-5" goes down 5.
    int count() { return number_follows() ? number() : 1; }
    void expect(char c) {
        skip_blanks();
        if (at >= text.size() || text[at] != c) throw Fault{fault_illegal_call, 0};
        ++at;
    }
};

struct Direction {
    char letter;
    int dx, dy;
};
// Screen y grows downwards, so U has dy -1. A diagonal applies the count to both axes: E10 from
// 160,100 ends at 170,90.
constexpr Direction directions[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                                    {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};

}  // namespace

void GraphicsServices::draw_macro(std::string_view commands) {
    require_graphics();
    MacroReader reader{commands};
    // Commands take effect as they are read, so a fault further on leaves the earlier lines drawn
    // and the pen moved.
    while (!reader.done()) {
        // Prefixes: B moves without drawing, N returns to the start point afterwards.
        bool blind = false, back = false;
        char move = reader.letter();
        while (move == 'B' || move == 'N') {
            (move == 'B' ? blind : back) = true;
            // A prefix needs a move after it, and letter() needs a character left to read.
            if (reader.done()) throw Fault{fault_illegal_call, 0};
            move = reader.letter();
        }
        // With a prefix, C falls through to the direction table, which has no such letter, and
        // faults.
        if (move == 'C' && !blind && !back) {
            const int colour = reader.number();
            // Any other number is skipped without a fault and the colour stays. It is kept in the
            // machine's pen, so it carries over to later strings.
            if (colour >= 0 && colour <= 3) machine_.pen.macro_colour = colour;
            continue;
        }
        int to_x = machine_.pen.x, to_y = machine_.pen.y;
        if (move == 'M') {
            // A sign before x makes the move relative to the pen, y included.
            const bool relative = reader.sign_follows();
            // The sign was only peeked at, and number() consumes it here. With the pen at 100,100,
            // "M+10,5" goes to 110,105, while "M10,5" goes to 10,5.
            const int x = reader.number();
            reader.expect(',');
            const int y = reader.number();
            to_x = relative ? machine_.pen.x + x : x;
            to_y = relative ? machine_.pen.y + y : y;
        } else {
            const Direction* direction = nullptr;
            for (const Direction& d : directions)
                if (d.letter == move) direction = &d;
            if (!direction) throw Fault{fault_illegal_call, 0};
            const int n = reader.count();
            to_x = machine_.pen.x + direction->dx * n;
            to_y = machine_.pen.y + direction->dy * n;
        }
        // Taken before either branch runs, because N has to restore the position from before the
        // move.
        const int from_x = machine_.pen.x, from_y = machine_.pen.y;
        if (blind) {
            // The pen stops at the screen edge and later relative moves count from there: at x 310
            // in the 320 wide mode, "BR20" leaves it at 319.
            machine_.pen.x = clamp_x(to_x);
            machine_.pen.y = clamp_y(to_y);
        } else {
            // The pen is not set here; the next command starts from wherever draw_line leaves it.
            draw_line(machine_.pen.x, machine_.pen.y, to_x, to_y, machine_.pen.macro_colour);
        }
        if (back) {
            machine_.pen.x = from_x;
            machine_.pen.y = from_y;
        }
    }
}
