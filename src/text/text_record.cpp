// The text record: where, how large and in which font a text was placed.
#include <cmath>

#include "platform/number_text.h"
#include "text/text.h"
#include "vector/vector.h"

// Cuts fixed-width fields out of a text record and writes them back, with positions counted from
// 1, and keeps the session's lettering state. Numbers are read by cutting the field first and
// converting it after. The setters store what they are given unchecked, so range checks sit with
// the readers, as in current_text_index.
std::string trim_blanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int current_text_index(const Session& s) {
    if (s.lettering.loose_text) return 0;
    const int n = s.lists.text_count;
    // A count outside 0 to 100 falls back to slot 0, so the result can index typed_text directly.
    return n >= 0 && n <= most_texts ? n : 0;
}

std::string text_record_number(float value, std::size_t width) {
    return cut_number_text(value, width);
}

void write_record_field(std::string& record, std::size_t position, std::size_t width,
                        std::string_view text) {
    // A short record is padded with blanks first, so that replace finds the position inside the
    // string.
    if (record.size() < text_record_length) record.resize(text_record_length, ' ');
    const std::size_t count = std::min(width, text.size());
    // Equal lengths go out and in, so later fields never shift. Text shorter than the field leaves
    // the old characters after it: "12" in a width of 7 changes two positions.
    record.replace(position - 1, count, text.substr(0, count));
}

std::string read_record_field(const std::string& record, std::size_t position, std::size_t width) {
    // substr would throw for a start beyond the end; a record cut short reads as an empty field
    // instead.
    if (record.size() < position) return {};
    return record.substr(position - 1, width);
}

float read_record_number(const std::string& record, std::size_t position, std::size_t width) {
    return read_number(read_record_field(record, position, width));
}

std::string record_font(const std::string& record) {
    std::string number = read_record_field(record, 1, 1);
    if (!number.empty() && number != " ") return number;
    // A two-character extension leaves a blank after it: not part of the name.
    return trim_blanks(read_record_field(record, 82, 3));
}

bool current_text_size(Program& p, float& characters, float& cell_width, float& cell_height) {
    const Session& s = p.session;
    const std::string& text =
        s.lettering.typed_text[static_cast<std::size_t>(current_text_index(s))];
    // On false the three outputs are left untouched, so the caller must not use them.
    if (text.empty() || s.text.font_file_name.empty()) return false;
    characters = static_cast<float>(text.size());
    cell_width = static_cast<float>(s.text.cell_width);
    cell_height = static_cast<float>(s.text.cell_height);
    return true;
}

void set_text_scale(Session& s, float x, float y) {
    s.text.scale_x = x;
    s.text.scale_y = y;
}

void set_text_placement(Session& s, float origin_x, float origin_y, float angle) {
    s.text.origin_x = origin_x;
    s.text.origin_y = origin_y;
    s.text.angle = angle;
}

void set_font_ext(Session& s, std::string extension) {
    s.text.font_ext = std::move(extension);
}

void set_typed_text(Session& s, std::size_t slot, std::string text) {
    s.lettering.typed_text[slot] = std::move(text);
}

void set_loose_text(Session& s, bool loose) {
    s.lettering.loose_text = loose;
}
