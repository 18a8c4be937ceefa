// Reading a record's fields at the player's position.
#include "records/record_fields.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/number_text.h"

namespace {

constexpr float largest_coordinate = 32767;

// NaN is tested first because every comparison with it is false, so clamp would let it through.
// Infinities and values such as 40000 end at the limit.
float bounded(float value) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, -largest_coordinate, largest_coordinate);
}

}  // namespace

int service_int(float value) {
    return to_int(bounded(value));
}

// play_pos counts from 1, so offset 0 is the record's letter: with play_pos 16, offset 1 starts at
// index 16. A field cut off by the element's end is read from the characters left.
float field(const Session& s, const std::string& element, int offset, int width) {
    const std::size_t start = static_cast<std::size_t>(s.player.play_pos - 1 + offset);
    if (start >= element.size()) return 0;
    return read_number(std::string_view(element).substr(start, static_cast<std::size_t>(width)));
}

int digit(const Session& s, const std::string& element, int offset) {
    return service_int(field(s, element, offset, 1));
}

Point list_point(Program& p, const std::string& element, int offset) {
    const Session& s = p.session;
    const Point at =
        replay_point(s, {field(s, element, offset), field(s, element, offset + field_width)});
    // Whatever a file held, the point that becomes the cursor or the reference stays within
    // the range the drawing services take.
    return {bounded(at.x), bounded(at.y)};
}

bool on_screen(const Session& s, Point a) {
    return a.x >= 0 && a.x <= static_cast<float>(s.display.x_max) && a.y >= 0 && a.y <= 199;
}

int colour_of(const Session& s) {
    return s.display.colour;
}

// The second point starts at 15, after the letter and two 7-character fields. The flag tests the
// points before conversion to integers, so a y of 199.4 counts as off screen.
Corners list_corners(Program& p, const std::string& element) {
    const Point a = list_point(p, element, 1);
    const Point b = list_point(p, element, 15);
    return {service_int(a.x), service_int(a.y), service_int(b.x), service_int(b.y),
            on_screen(p.session, a) && on_screen(p.session, b)};
}
