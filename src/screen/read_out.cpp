// The coordinate read-out at the top left: the cursor position, deformed when deformation is on.
#include <cmath>
#include <cstdio>
#include <string>

#include "deform/deform.h"
#include "screen/screen.h"

namespace {

// What "####.## " holds: four places before the point, the sign taking one of them.
bool fits_read_out(float value) {
    return value > -999.995f && value < 9999.995f;
}

// A value too wide for its field (a deformation far beyond the screen) would print in full
// after a "%" and run over the picture. It keeps its 8 columns instead: the "%", then the
// value as a whole number or, where that is too long, in exponent form.
std::string overflow_cell(float value) {
    constexpr std::size_t room = 6;
    std::string text;
    if (std::isfinite(value) && std::fabs(value) < 1e6f) text = std::to_string(std::llround(value));
    for (int precision = 2; precision >= 0 && (text.empty() || text.size() > room); --precision) {
        char form[32];
        std::snprintf(form, sizeof form, "%.*E", precision, static_cast<double>(value));
        text = form;
    }
    text = "%" + text;
    if (text.size() < room + 1) text.insert(0, room + 1 - text.size(), ' ');
    return text + " ";
}

void print_read_out_value(Program& p, float value) {
    if (fits_read_out(value))
        p.pc.text.print_formatted("####.## ", {value});
    else
        p.pc.text.print_text(overflow_cell(value));
}

}  // namespace

void show_coordinates(Program& p) {
    Session& s = p.session;
    if (!s.cursor.coordinate_display || s.player.drawing_only) return;
    p.pc.text.locate(1, 1);
    Point shown{s.cursor.x, s.cursor.y};
    if (s.deform.bypass != 1) shown = deform_point(s, shown);
    print_read_out_value(p, shown.x);
    print_read_out_value(p, shown.y);
    p.pc.text.print_text("", true);
}
