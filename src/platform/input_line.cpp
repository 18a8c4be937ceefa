// Typed answers: the line input and the reply items it takes apart.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/input_item.h"
#include "platform/number_text.h"

namespace {

constexpr std::size_t max_line_length = 255;  // what one BASIC-family line holds
constexpr char key_backspace = 8;
constexpr char key_enter = 13;
constexpr int scroll_bottom_row = 24;  // a line end on this row scrolls the screen

std::string_view trim_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

std::optional<std::string> reply_item(std::string_view line, InputKind kind) {
    if (kind == InputKind::whole_line) return std::string(line);
    const std::size_t first = line.find_first_not_of(' ');
    std::string_view rest =
        first == std::string_view::npos ? std::string_view{} : line.substr(first);
    if (!rest.empty() && rest.front() == '"') {
        if (kind == InputKind::number_item) return std::nullopt;
        const std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) return std::string(rest.substr(1));
        if (rest.substr(close + 1).find_first_not_of(' ') != std::string_view::npos)
            return std::nullopt;
        return std::string(rest.substr(1, close - 1));
    }
    if (rest.find(',') != std::string_view::npos) return std::nullopt;
    rest = trim_trailing_blanks(rest);
    if (kind == InputKind::number_item && !is_number(rest)) return std::nullopt;
    return std::string(rest);
}

std::string TextServices::input_line(std::string_view prompt, InputKind kind,
                                     std::optional<std::size_t> max_length,
                                     std::optional<std::size_t> field_columns) {
    const std::size_t longest = std::min(max_length.value_or(max_line_length), max_line_length);
    // A field narrower than the answer may grow shows the answer's end, and keeps its last
    // cell for the cursor, so that nothing is ever echoed past the field.
    const std::size_t field = field_columns.value_or(0);
    const bool scrolls = field >= 2 && field < longest;
    // A field inside a window has no room below it for the message and a second prompt.
    const bool in_window = max_length.has_value();
    // Later redos ask again on the row of the first one, so that a run of bad answers cannot
    // creep down the screen, scroll it, and spoil the picture outside the dialog. A prompt too
    // near the bottom for the message and a new prompt above the scrolling edge is asked again
    // in its own place, without the message: a line end on the last rows would scroll.
    const int first_row = machine_.cursor.row, first_column = machine_.cursor.column;
    int again_row = 0, again_column = 1;
    for (;;) {
        if (again_row != 0) locate(again_row, again_column);
        print_text(prompt);
        if (kind != InputKind::whole_line) print_text("? ");
        const int field_row = machine_.cursor.row, field_column = machine_.cursor.column;
        std::string line;
        const auto show_field = [&] {
            const std::size_t shown = line.size() < field ? line.size() : field - 1;
            std::string cells = line.substr(line.size() - shown);
            cells.resize(field, ' ');
            locate(field_row, field_column);
            print_text(cells);
            locate(field_row, field_column + static_cast<int>(shown));
        };
        std::vector<std::pair<int, int>> echo_at;  // where each typed character was echoed
        // While keys are awaited the cursor shows where typing goes.
        machine_.adapter.cursor_shown = true;
        for (;;) {
            const std::string key = read_key();
            if (machine_.close_requested) {
                print_text("", true);
                machine_.adapter.cursor_shown = machine_.cursor.shown;
                return {};
            }
            if (key.empty() || key[0] == '\0') continue;  // nothing yet, or an extended key
            const char c = key[0];
            if (c == key_enter) break;
            if (c == key_backspace) {
                if (line.empty()) continue;
                if (scrolls) {
                    line.pop_back();
                    show_field();
                    continue;
                }
                const auto [row, column] = echo_at.back();
                echo_at.pop_back();
                line.pop_back();
                locate(row, column);
                print_text(" ");
                locate(row, column);
                continue;
            }
            if (static_cast<unsigned char>(c) < 32) continue;
            if (line.size() >= longest) {
                if (in_window)
                    sound_.beep();  // the field is full: say so rather than drop keys silently
                continue;
            }
            line += c;
            if (scrolls) {
                show_field();
                continue;
            }
            print_text(std::string_view(&line.back(), 1));
            // The cell just written: left of the cursor, or the end of the row above after a wrap.
            const int width = machine_.screen_mode == 1 ? 40 : 80;
            if (text_column() > 1)
                echo_at.emplace_back(text_row(), std::min(text_column() - 1, width));
            else
                echo_at.emplace_back(std::max(text_row() - 1, 1), width);
        }
        std::optional<std::string> item = reply_item(line, kind);
        const bool redo_below =
            !item && !in_window && again_row == 0 && first_row + 2 < scroll_bottom_row;
        if (item || redo_below) print_text("", true);
        if (item) {
            machine_.adapter.cursor_shown = machine_.cursor.shown;
            return *item;
        }
        if (redo_below) {
            print_text("?Redo from start", true);
            again_row = text_row();
        } else {
            if (in_window) sound_.beep();
            if (again_row == 0) again_row = first_row, again_column = first_column;
            line.clear();
            if (scrolls) show_field();
            for (const auto& [row, column] : echo_at) {
                locate(row, column);
                print_text(" ");
            }
        }
    }
}
