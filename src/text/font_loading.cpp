// Font files: 99 glyphs and a cell-size item, read from the folder the program started from.
#include <algorithm>
#include <cctype>
#include <string>

#include "files/files.h"
#include "platform/number_text.h"
#include "text/text.h"

namespace {

constexpr int font_file = 1;
// Over three times the longest glyph of the fonts that come with the program: the rest of a
// longer item is dropped as it is read, so that no font makes one text take long to draw.
constexpr std::size_t longest_glyph = 1024;
// Fault locations shown after "[ERL=".
constexpr int where_open = 6010;
constexpr int where_read = 6020;
constexpr int where_size = 6030;

bool same_without_case(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// The number formed by up to two characters of the size item; anything unreadable gives 0.
float size_digits(const std::string& digits) {
    return read_number(digits);
}

}  // namespace

std::string loaded_font_extension(const Session& s) {
    return s.text.font_file_name.size() > 5 ? s.text.font_file_name.substr(5) : std::string();
}

bool is_loaded_font(const Session& s, const std::string& extension) {
    return !s.text.font_file_name.empty() && same_without_case(extension, loaded_font_extension(s));
}

void load_font(Program& p, const std::string& typed_extension, FontUse use) {
    Session& s = p.session;
    // A text record keeps three characters of the extension, and 8.3 names cut a longer one
    // there: entry and replay thus open the same file.
    const std::string extension = typed_extension.substr(0, 3);
    if (!s.text.font_file_name.empty()) {
        std::string loaded = loaded_font_extension(s);
        if (use == FontUse::entry) loaded = loaded.substr(0, 3);
        if (same_without_case(extension, loaded)) return;
    }
    const std::string name = (use == FontUse::entry ? "font." : "FONT.") + extension;
    // Read into a copy, so that a short or broken file leaves the font in memory whole.
    TextList table{};
    try {
        at_location(where_open, [&] { p.pc.files.open_file(font_file, name, FileMode::input); });
        at_location(where_read, [&] {
            for (std::size_t k = 1; k <= 100; ++k)
                table[k] = p.pc.files.read_item(font_file, longest_glyph);
        });
    } catch (const Fault&) {
        p.pc.files.close_files(font_file);
        throw;
    }
    if (use == FontUse::entry) {
        p.pc.files.close_files(font_file);
    } else {
        p.pc.files.close_files();
    }
    // The cell size is taken at every load, so that it always belongs to the glyphs in memory.
    const std::string& size = table[100];
    const float width = size_digits(size.substr(0, 2));
    const float height = size_digits(size.size() > 2 ? size.substr(size.size() - 2) : size);
    if (!(width >= 1 && height >= 1)) throw Fault{fault_bad_file_mode, where_size};
    // Two characters read as a number of at least 1 are a whole number below 100.
    s.text.glyph_table = std::move(table);
    s.text.font_file_name = name;
    s.text.cell_width = static_cast<int>(width);
    s.text.cell_height = static_cast<int>(height);
}

bool load_font_or_report(Program& p, const std::string& typed_extension, FontUse use) {
    const FileStep font_load(p, TrapResume::text_left_out);
    return font_load.run([&] { load_font(p, typed_extension, use); });
}
