// Text at the text cursor: locate, the line-fit rule, numbers and pictures, scrolling.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/char_font.h"
#include "platform/number_text.h"
#include "platform/text_services.h"

namespace {

constexpr int text_rows = 25;
// A line end on row 24 or 25 scrolls rows 1..24 and leaves the cursor on row 24; row 25 is
// outside the scrolling rows, as on the BASIC screen. Text passing the end of row 25 goes on
// the same way rather than overwriting its last column.
constexpr int scroll_bottom_row = 24;
constexpr int text_columns_wide = 80;

int columns_for(int mode) {
    return mode == 1 ? 40 : 80;
}

// Glyph rows spread to 2 bits a pixel, for every row pattern: a set bit becomes value 3.
constexpr auto rows_spread_to_value_3 = [] {
    std::array<std::uint16_t, 256> spread{};
    for (int bits = 0; bits < 256; ++bits) {
        unsigned wide = 0;
        for (int i = 7; i >= 0; --i) wide = wide << 2 | ((bits >> i & 1) ? 3u : 0u);
        spread[static_cast<std::size_t>(bits)] = static_cast<std::uint16_t>(wide);
    }
    return spread;
}();

// One numeric field of a picture: "#" places before the point, "#" places after it.
struct Field {
    int integer_places = 0;
    int decimals = 0;
    bool has_point = false;
    std::size_t length = 0;  // 0: no field starts here
};

Field field_at(std::string_view picture, std::size_t at) {
    Field field;
    std::size_t i = at;
    while (i < picture.size() && picture[i] == '#') ++field.integer_places, ++i;
    bool digit_follows = i + 1 < picture.size() && picture[i + 1] == '#';
    if (i < picture.size() && picture[i] == '.' && (field.integer_places > 0 || digit_follows)) {
        field.has_point = true;
        ++i;
        while (i < picture.size() && picture[i] == '#') ++field.decimals, ++i;
    }
    field.length = i - at;
    return field;
}

// |value| x 10^decimals rounded half away from zero, as decimal digits. The rounding works on
// the seven significant digits a single-precision value shows, so 2.675 gives 268.
std::string scaled_digits(float value, int decimals) {
    char form[32];
    std::snprintf(form, sizeof form, "%.6e", std::fabs(static_cast<double>(value)));
    std::string shown{form[0]};
    shown.append(form + 2, 6);
    const int exponent = std::atoi(form + 9);
    // Digits of the shown value that lie at or above the last place kept.
    const int whole = exponent + decimals + 1;
    if (whole >= 7) return shown + std::string(static_cast<std::size_t>(whole - 7), '0');
    if (whole < 0) return "0";
    std::string kept = whole == 0 ? "0" : shown.substr(0, static_cast<std::size_t>(whole));
    if (shown[static_cast<std::size_t>(whole)] >= '5') {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9')
            kept[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0)
            ++kept[static_cast<std::size_t>(k)];
        else
            kept.insert(kept.begin(), '1');
    }
    std::size_t lead = kept.find_first_not_of('0');
    return lead == std::string::npos ? "0" : kept.substr(lead);
}

// One number in a field: right-aligned, the sign taking a "#" place, a zero before the point
// when the field has places there; a number too wide for the field prints in full after a "%".
std::string format_in_field(float value, const Field& field) {
    std::string text;
    if (!std::isfinite(value)) {
        text = number_text(value);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    } else {
        std::string digits = scaled_digits(value, field.decimals);
        const std::size_t fraction = static_cast<std::size_t>(field.decimals);
        if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
        text = digits.substr(0, digits.size() - fraction);
        // A field without places before the point has no room for the zero (".50").
        if (field.integer_places == 0 && text == "0") text.clear();
        if (field.has_point) text += "." + digits.substr(digits.size() - fraction);
        if (value < 0) text.insert(text.begin(), '-');
    }
    const std::size_t width = field.length;
    if (text.size() > width) return "%" + text;
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

void TextServices::locate(int row, int column, std::optional<bool> cursor_shown) {
    if (row < 1 || row > text_rows || column < 1 || column > columns_for(machine_.screen_mode))
        throw Fault{fault_illegal_call, 0};
    machine_.cursor.row = row;
    machine_.cursor.column = column;
    if (cursor_shown) {
        machine_.cursor.shown = *cursor_shown;
        machine_.adapter.cursor_shown = *cursor_shown;
    }
    place_cursor();
}

void TextServices::print_text(std::string_view text, bool line_end) {
    const int columns = columns_for(machine_.screen_mode);
    // Right after the last column the wrap is still to come and puts the item on a new row.
    const bool wrap_pending = machine_.cursor.column > columns;
    if (machine_.cursor.column != 1 && !wrap_pending &&
        static_cast<int>(text.size()) > columns - machine_.cursor.column + 1)
        newline();
    for (char c : text) put_char(static_cast<std::uint8_t>(c));
    if (line_end) newline();
    place_cursor();
}

void TextServices::print_number(double value, bool line_end) {
    print_text(number_text(static_cast<float>(value)) + " ", line_end);
}

void TextServices::print_formatted(std::string_view picture, std::initializer_list<double> values,
                                   bool line_end) {
    bool has_field = false;
    for (std::size_t i = 0; i < picture.size() && !has_field; ++i)
        has_field = field_at(picture, i).length > 0;
    if (!has_field) throw Fault{fault_illegal_call, 0};

    // The picture is walked once per number; each pass is one item for the line-fit rule.
    // After the last number the text up to the next field (or the picture's end) still prints.
    auto next = values.begin();
    std::size_t at = 0;
    while (true) {
        std::string item;
        bool used_number = false;
        while (at < picture.size()) {
            Field field = field_at(picture, at);
            if (field.length == 0) {
                item += picture[at++];
                continue;
            }
            if (used_number || next == values.end()) break;
            item += format_in_field(static_cast<float>(*next++), field);
            used_number = true;
            at += field.length;
        }
        print_text(item);
        if (next == values.end()) break;
        if (at >= picture.size()) at = 0;
    }
    if (line_end) newline();
    place_cursor();
}

void TextServices::place_cursor() {
    const int columns = columns_for(machine_.screen_mode);
    int row = machine_.cursor.row, column = machine_.cursor.column;
    // While the wrap is pending the next character opens the next row. On the scrolling rows
    // that row appears only once the screen has scrolled, so the cursor stays on the last cell.
    if (column > columns && row < scroll_bottom_row) {
        ++row;
        column = 1;
    } else if (column > columns) {
        column = columns;
    }
    machine_.adapter.cursor_row = row - 1;
    machine_.adapter.cursor_column = column - 1;
}

void TextServices::put_char(std::uint8_t ch) {
    if (machine_.cursor.column > columns_for(machine_.screen_mode)) {
        machine_.cursor.column = 1;  // the pending wrap: one row down
        newline();
    }
    if (machine_.screen_mode == 0) {
        const int cell =
            2 * ((machine_.cursor.row - 1) * text_columns_wide + (machine_.cursor.column - 1));
        machine_.adapter.memory[static_cast<std::size_t>(cell)] = ch;
        machine_.adapter.memory[static_cast<std::size_t>(cell + 1)] = machine_.cursor.attribute;
    } else {
        const auto& glyph = char_glyph(ch);
        // The cell is 8 pixels wide in both modes.
        graphics_.begin_watch(PrimitiveKind::characters, (machine_.cursor.row - 1) * 8,
                              (machine_.cursor.row - 1) * 8 + 7, (machine_.cursor.column - 1) * 8,
                              (machine_.cursor.column - 1) * 8 + 7);
        for (int r = 0; r < 8; ++r) {
            const int line = scan_line_offset((machine_.cursor.row - 1) * 8 + r);
            if (machine_.screen_mode == 2) {
                machine_.adapter
                    .memory[static_cast<std::size_t>(line + machine_.cursor.column - 1)] =
                    glyph[static_cast<std::size_t>(r)];
            } else {
                const std::uint16_t wide =
                    rows_spread_to_value_3[glyph[static_cast<std::size_t>(r)]];
                const auto at = static_cast<std::size_t>(line + 2 * (machine_.cursor.column - 1));
                machine_.adapter.memory[at] = static_cast<std::uint8_t>(wide >> 8);
                machine_.adapter.memory[at + 1] = static_cast<std::uint8_t>(wide & 0xFF);
            }
        }
        graphics_.end_watch({PrimitiveKind::characters, machine_.cursor.column, machine_.cursor.row,
                             machine_.cursor.column, machine_.cursor.row, 0});
    }
    // After the last column the cursor waits past it: the wrap happens only when more text
    // comes, so text ending on the last column of row 24 does not scroll the screen.
    ++machine_.cursor.column;
}

void TextServices::newline() {
    // A line end while the wrap is pending moves on twice: the wrap, then the line end.
    if (machine_.cursor.column > columns_for(machine_.screen_mode)) {
        machine_.cursor.column = 1;
        newline();
    }
    machine_.cursor.column = 1;
    if (machine_.cursor.row < scroll_bottom_row) {
        ++machine_.cursor.row;
        return;
    }
    // From row 24 or 25: rows 2..24 move up one, row 24 is blanked and the cursor stays on it.
    machine_.cursor.row = scroll_bottom_row;
    auto& memory = machine_.adapter.memory;
    if (machine_.screen_mode == 0) {
        const std::size_t row_bytes = 2 * text_columns_wide;
        std::copy(memory.begin() + row_bytes, memory.begin() + row_bytes * scroll_bottom_row,
                  memory.begin());
        for (std::size_t i = row_bytes * (scroll_bottom_row - 1); i < row_bytes * scroll_bottom_row;
             i += 2) {
            memory[i] = ' ';
            memory[i + 1] = machine_.cursor.attribute;
        }
        return;
    }
    const int last_line = scroll_bottom_row * 8;
    graphics_.begin_watch(PrimitiveKind::characters, 0, last_line - 1);
    for (int y = 0; y < last_line; ++y) {
        auto to = memory.begin() + scan_line_offset(y);
        if (y + 8 < last_line)
            std::copy_n(memory.begin() + scan_line_offset(y + 8), 80, to);
        else
            std::fill_n(to, 80, 0);
    }
    graphics_.end_watch(
        {PrimitiveKind::characters, 1, machine_.cursor.row, 1, machine_.cursor.row, 0});
}

void TextServices::show_text_page(const TextPage& page) {
    std::copy(page.begin(), page.end(), machine_.adapter.memory.begin());
}
