// The help page compiler.
#include "help/help_pages.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/embedded_files.h"
#include "platform/utf8.h"

namespace {

// Both grids must have exactly this size: the cell arithmetic at the end of the compiler relies on
// it, 2000 cells of two bytes each making 4000 bytes of page.
constexpr int page_rows = 25;
constexpr int page_columns = 80;

// Holds the place an error message names. The compile loop advances line while the helpers hold a
// const reference, so a failure deep in a helper still reports the current line. The name is only
// a view, so its text must outlive this object.
struct SourceError {
    std::string_view name;
    int line;
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(std::string(name) + " line " + std::to_string(line) + ": " + what);
    }
};

// The code points of a UTF-8 text.
std::vector<char32_t> decode_utf8(std::string_view text, const SourceError& at) {
    // Counts in characters, not bytes: a line-drawing character takes three bytes in UTF-8 but
    // must fill one cell. Each step moves on by the length just decoded, so i stays at the start
    // of a character.
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto character = utf8_character(text.substr(i));
        if (!character) at.fail("text that is not UTF-8");
        points.push_back(character->code_point);
        i += character->length;
    }
    return points;
}

// The cells of a grid row: what stands between its first and last bar.
std::vector<char32_t> grid_row(std::string_view line, const SourceError& at) {
    const std::size_t first = line.find('|');
    const std::size_t last = line.rfind('|');
    // A line without a bar gives npos for first, and a single bar gives last equal to first; both
    // fail here. Bars between the outer two are ordinary cells, and whatever follows the last bar
    // is dropped.
    if (first != 0 || last == first) at.fail("a grid row runs from one bar to another");
    std::vector<char32_t> cells = decode_utf8(line.substr(first + 1, last - first - 1), at);
    if (static_cast<int>(cells.size()) != page_columns)
        at.fail("a row of " + std::to_string(cells.size()) + " cells, not 80");
    return cells;
}

int hex_value(std::string_view text, const SourceError& at) {
    if (text.size() != 2) at.fail("an attribute is two hex digits");
    int value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0) at.fail("an attribute is two hex digits");
        // "1F" gives 1, then 1 * 16 + 15 = 31. Two digits cannot pass 255, so the caller's cast to
        // a byte loses nothing.
        value = value * 16 + digit;
    }
    return value;
}

// Cuts only the end of a line, which also removes the carriage return of a CRLF file. Leading
// blanks stay, so an indented section word or grid row is not recognised.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

}  // namespace

// Works in two passes: the lines are first sorted into key and grid rows, then each cell is
// translated, once both grids are known to be complete. Key entries are accepted only before the
// first section word.
HelpPage compile_help_page(std::string_view source, std::string_view name) {
    enum class Section { key, text, colours } section = Section::key;
    std::map<char32_t, std::uint8_t> key;
    std::vector<std::vector<char32_t>> text_rows, colour_rows;
    SourceError at{name, 0};
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        // A last line without a line end still counts; start then becomes size + 1 and the loop
        // stops.
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = trimmed(source.substr(start, end - start));
        start = end + 1;
        ++at.line;
        if (line.empty() || line.front() == '#') continue;
        if (line == "text") {
            section = Section::text;
        } else if (line == "colours") {
            section = Section::colours;
        } else if (section == Section::key && line.starts_with("colour ")) {
            // "colour t 1F", perhaps followed by a comment
            const std::string_view entry = trimmed(line.substr(0, line.find('#')));
            // The seven characters of "colour " put the letter at index 7, a blank at 8 and the
            // digits at 9 and 10, so 11 in all. A letter of more than one byte fails this test,
            // and '#' cannot be a letter because the comment cut removes it.
            if (entry.size() != 11 || entry[8] != ' ' || entry[7] == ' ')
                at.fail("expected: colour <letter> <two hex digits>");
            // A letter given twice keeps its later attribute.
            key[static_cast<unsigned char>(entry[7])] =
                static_cast<std::uint8_t>(hex_value(entry.substr(9), at));
        } else if (section == Section::text) {
            text_rows.push_back(grid_row(line, at));
        } else if (section == Section::colours) {
            colour_rows.push_back(grid_row(line, at));
        } else {
            at.fail("expected a colour key, \"text\" or \"colours\"");
        }
    }
    if (text_rows.size() != page_rows || colour_rows.size() != page_rows)
        at.fail("the grids have " + std::to_string(text_rows.size()) + " and " +
                std::to_string(colour_rows.size()) + " rows, not 25 each");
    HelpPage page{};
    for (int row = 0; row < page_rows; ++row) {
        for (int column = 0; column < page_columns; ++column) {
            // Row 1, column 2 is cell 82, whose character goes to byte 164 and its attribute to
            // byte 165.
            const std::size_t cell = static_cast<std::size_t>(row * page_columns + column);
            const auto character = cp437_from_unicode(text_rows[row][column]);
            if (!character)
                throw std::runtime_error(
                    std::string(name) + ": text row " + std::to_string(row + 1) + ", column " +
                    std::to_string(column + 1) + " holds a character the set lacks");
            // Uses find, not the subscript, which would quietly add attribute 0 for an unknown
            // letter.
            const auto attribute = key.find(colour_rows[row][column]);
            if (attribute == key.end())
                throw std::runtime_error(
                    std::string(name) + ": colour row " + std::to_string(row + 1) + ", column " +
                    std::to_string(column + 1) + " holds a letter without a key");
            page[2 * cell] = *character;
            page[2 * cell + 1] = attribute->second;
        }
    }
    return page;
}

// The index counts from 0, so 0 reads help/page1.txt.
HelpPage help_page(int index) {
    const std::string name = "help/page" + std::to_string(index + 1) + ".txt";
    const auto source = embedded_file(name);
    if (!source) throw std::runtime_error(name + " is not embedded");
    return compile_help_page(*source, name);
}
