// The deformation line: each setting written from its field's first position, cut to the
// field's width.
#include "vector/deformation_line.h"

#include "deform/deform.h"
#include "platform/number_text.h"
#include "vector/vector.h"

namespace {

struct Field {
    std::size_t from;  // 1-based
    std::size_t width;
};

constexpr Field bypass_field{1, 1};
constexpr Field centre_x_field{2, 7};
constexpr Field centre_y_field{9, 7};
constexpr Field translation_x_field{16, 7};
constexpr Field translation_y_field{23, 7};
constexpr Field rotation_field{30, 7};
constexpr Field scale_x_field{37, 4};
constexpr Field scale_y_field{41, 4};

constexpr float degrees_per_radian = 57.29747f;

// A 7-character field keeps the value's magnitude the way the recorder's number fields do;
// here it starts at the field's first position.
std::string wide_field_text(float value) {
    const std::string right_aligned = number_field(value);
    std::string text = right_aligned.substr(right_aligned.find_first_not_of(' '));
    if (text.front() != '-') text.insert(0, 1, ' ');
    return text.substr(0, 7);
}

void put(std::string& line, Field field, const std::string& text) {
    line.replace(field.from - 1, field.width, text.substr(0, field.width));
}

void put_number(std::string& line, Field field, float value) {
    std::string text = field.width == 7 ? wide_field_text(value) : number_text(value);
    text.resize(field.width, ' ');
    put(line, field, text);
}

float get(std::string_view line, Field field) {
    if (field.from - 1 >= line.size()) return 0;
    return read_number(line.substr(field.from - 1, field.width));
}

float get_scale(std::string_view line, Field field) {
    const float scale = get(line, field);
    return scale == 0 ? 1.0f : scale;
}

}  // namespace

std::string deformation_line(const Session& s) {
    std::string line(deformation_line_length, ' ');
    // One digit holds the setting; a value other than 1 whose last digit is 1 (-1, 11, .1)
    // would load back as a bypass, so it is written as 0, which keeps the deformation on.
    char bypass = number_text(s.deform.bypass).back();
    if (bypass == '1' && s.deform.bypass != 1) bypass = '0';
    put(line, bypass_field, std::string(1, bypass));
    put_number(line, centre_x_field, s.deform.centre_x);
    put_number(line, centre_y_field, s.deform.centre_y);
    put_number(line, translation_x_field, s.deform.translation_x);
    put_number(line, translation_y_field, s.deform.translation_y);
    put_number(line, rotation_field, s.deform.rotation * degrees_per_radian);
    put_number(line, scale_x_field, s.deform.scale_x);
    put_number(line, scale_y_field, s.deform.scale_y);
    return line;
}

void apply_deformation_line(Session& s, std::string_view line) {
    Deformation d = s.deform;
    d.bypass = get(line, bypass_field);
    d.centre_x = get(line, centre_x_field);
    d.centre_y = get(line, centre_y_field);
    d.translation_x = get(line, translation_x_field);
    d.translation_y = get(line, translation_y_field);
    const double degrees = get(line, rotation_field);
    d.rotation = static_cast<float>(degrees * radians_per_degree);
    d.scale_x = get_scale(line, scale_x_field);
    d.scale_y = get_scale(line, scale_y_field);
    d.angle = -d.rotation;
    d.circle_scale_x = d.scale_x;
    d.circle_scale_y = d.scale_y;
    set_deformation(s, d);
}
