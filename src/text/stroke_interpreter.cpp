// The glyph language: pen moves in font units, drawn as lines after scaling and rotation.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

bool is_count_character(int c) {
    return c >= 43 && c <= 58;
}

// Unit vector of a direction letter, y downward; false for any other character.
bool direction_vector(char letter, float& ux, float& uy) {
    switch (letter) {
        case 'U':
            ux = 0;
            uy = -1;
            return true;
        case 'E':
            ux = 1;
            uy = -1;
            return true;
        case 'R':
            ux = 1;
            uy = 0;
            return true;
        case 'F':
            ux = 1;
            uy = 1;
            return true;
        case 'D':
            ux = 0;
            uy = 1;
            return true;
        case 'G':
            ux = -1;
            uy = 1;
            return true;
        case 'L':
            ux = -1;
            uy = 0;
            return true;
        case 'H':
            ux = -1;
            uy = -1;
            return true;
        default:
            return false;
    }
}

// The longest leading decimal number of the text (blanks before it skipped, optional sign,
// digits, optional point and fraction); 0 when there is none.
double leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    // Counts and moves are mostly a few whole digits: exact without a general conversion.
    if (i - start == digits && digits <= 15) {
        double whole = 0;
        for (std::size_t k = start; k < i; ++k) whole = whole * 10 + (text[k] - '0');
        return negative ? -whole : whole;
    }
    double value = 0;
    const auto result =
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) value = HUGE_VAL;
    return negative ? -value : value;
}

// A count or move distance: the number rounded to whole units. False when it does not fit a
// single-precision value, which abandons the rest of the glyph.
bool read_units(std::string_view text, float& units) {
    const double number = leading_number(text);
    // Most counts are whole already; only the others need rounding.
    const bool whole =
        std::fabs(number) < 1e15 && number == static_cast<double>(static_cast<long long>(number));
    const double rounded = whole ? number : std::round(number);
    if (!(std::fabs(rounded) <= FLT_MAX)) return false;
    units = static_cast<float>(rounded);
    return true;
}

// A transformed coordinate as a pixel; outside the 16-bit range it is an overflow, which
// abandons the move. Told by the result rather than thrown, as a glyph far off the screen
// meets it at every move.
std::optional<int> pixel(float value) {
    if (!(value >= -32768.0f && value <= 32767.0f)) return std::nullopt;
    return to_int(value);
}

int drawing_colour(const Session& s) {
    return s.display.colour;
}

// Makes the transformed point the service's last point without changing the picture.
void mark_last_point(Program& p, float x, float y) {
    const TextPoint t = glyph_transform(p.session, x, y);
    const std::optional<int> px = pixel(t.x), py = pixel(t.y);
    if (!px || !py) return;
    const int value = p.pc.graphics.read_pixel(*px, *py);
    p.pc.graphics.plot(*px, *py, value >= 0 ? value : drawing_colour(p.session));
}

void direction_move(Program& p, bool blank, float n) {
    Session& s = p.session;
    float ux = 0, uy = 0;
    if (direction_vector(s.text.stroke_direction, ux, uy)) {
        if (ux != 0) s.text.target_x += n * ux;
        if (uy != 0) s.text.target_y += n * uy;
    }
    if (blank) {
        s.text.pen_x = s.text.target_x;
        s.text.pen_y = s.text.target_y;
        mark_last_point(p, s.text.target_x, s.text.target_y);
        return;
    }
    const TextPoint from = glyph_transform(s, s.text.pen_x, s.text.pen_y);
    const TextPoint to = glyph_transform(s, s.text.target_x, s.text.target_y);
    const std::optional<int> x1 = pixel(from.x), y1 = pixel(from.y), x2 = pixel(to.x),
                             y2 = pixel(to.y);
    if (!x1 || !y1 || !x2 || !y2) return;
    p.pc.graphics.draw_line(*x1, *y1, *x2, *y2, drawing_colour(s));
    s.text.pen_x = s.text.target_x;
    s.text.pen_y = s.text.target_y;
}

void relative_move(Program& p, bool blank, float dx, float dy) {
    Session& s = p.session;
    if (blank) {
        s.text.pen_x += dx;
        s.text.pen_y += dy;
        s.text.target_x += dx;
        s.text.target_y += dy;
        mark_last_point(p, s.text.target_x, s.text.target_y);
        return;
    }
    s.text.target_x += dx;
    s.text.target_y += dy;
    const TextPoint to = glyph_transform(s, s.text.target_x, s.text.target_y);
    const std::optional<int> x = pixel(to.x), y = pixel(to.y);
    if (!x || !y) return;
    p.pc.graphics.draw_line_to(*x, *y, drawing_colour(s));
    s.text.pen_x += dx;
    s.text.pen_y += dy;
}

// A fault inside one command abandons the rest of that command; drawing goes on after it.
template <class Command>
void run_command(Command&& command) {
    try {
        command();
    } catch (const Fault&) {
    }
}

}  // namespace

TextPoint glyph_transform(const Session& s, float x, float y) {
    const float sx = (x - s.text.origin_x) * s.text.scale_x;
    const float sy = (y - s.text.origin_y) * s.text.scale_y;
    if (s.text.angle == 0) return {sx + s.text.origin_x, sy + s.text.origin_y};
    const float c = std::cos(s.text.angle), n = std::sin(s.text.angle);
    return {sx * c - sy * n + s.text.origin_x, sx * n + sy * c + s.text.origin_y};
}

void draw_glyph(Program& p, int index) {
    Session& s = p.session;
    const std::string& glyph = s.text.glyph_table[static_cast<std::size_t>(index)];
    const std::size_t length = glyph.size();
    auto at = [&](std::size_t k) -> int {
        return k < length ? static_cast<unsigned char>(glyph[k]) : -1;
    };
    std::size_t i = 0;
    for (;;) {
        int c = at(i);
        bool blank = false;
        if (c == 'B') {
            blank = true;
            c = at(++i);
        }
        if (c == 'M') {
            ++i;
            // A move without a comma takes the rest of the glyph as its x.
            const std::size_t comma = glyph.find(',', i);
            const std::size_t x_end = comma == std::string::npos ? length : comma;
            const std::string_view x_text = std::string_view(glyph).substr(i, x_end - i);
            i = comma == std::string::npos ? length : comma + 1;
            const std::size_t y_start = i;
            while (i < length && at(i) <= 58) ++i;
            const std::string_view y_text = std::string_view(glyph).substr(y_start, i - y_start);
            float dx = 0, dy = 0;
            if (!read_units(x_text, dx) || !read_units(y_text, dy)) return;
            run_command([&] { relative_move(p, blank, dx, dy); });
        } else {
            float ux = 0, uy = 0;
            if (c >= 0 && direction_vector(static_cast<char>(c), ux, uy)) {
                s.text.stroke_direction = static_cast<char>(c);
            }
            ++i;  // past the letter, or the other character, or the end
            const std::size_t count_start = i < length ? i : length;
            while (i < length && is_count_character(at(i))) ++i;
            float n = 0;
            const std::string_view count_text =
                std::string_view(glyph).substr(count_start, i > count_start ? i - count_start : 0);
            if (!read_units(count_text, n)) return;
            if (n == 0) n = 1;
            run_command([&] { direction_move(p, blank, n); });
        }
        if (i >= length) return;
    }
}

void draw_text(Program& p, std::string_view text) {
    Session& s = p.session;
    s.text.pen_x = s.text.target_x = s.text.origin_x;
    s.text.pen_y = s.text.target_y = s.text.origin_y;
    for (const char ch : text) {
        int index = static_cast<unsigned char>(ch) - 31;
        // Codes without a glyph take the blank's, so the text keeps its cells.
        if (index < 1 || index > 99) index = 1;
        draw_glyph(p, index);
    }
    show_cursor(p);
}
