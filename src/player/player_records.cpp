// What each record letter draws when the list is replayed.
#include "player/player_records.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "deform/deform.h"
#include "drawing/fill_border.h"
#include "platform/number_text.h"
#include "text/text.h"
#include "vector/record_format.h"

namespace {

constexpr int field_width = 7;

constexpr float largest_coordinate = 32767;

float bounded(float value) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, -largest_coordinate, largest_coordinate);
}

// The number in the 7 characters at play_pos + offset; missing characters read as blanks.
float field(const Session& s, const std::string& element, int offset, int width = field_width) {
    const std::size_t start = static_cast<std::size_t>(s.player.play_pos - 1 + offset);
    if (start >= element.size()) return 0;
    return read_number(std::string_view(element).substr(start, static_cast<std::size_t>(width)));
}

int digit(const Session& s, const std::string& element, int offset) {
    return service_int(field(s, element, offset, 1));
}

// A stored point at the offset, turned into a screen point.
Point list_point(Program& p, const std::string& element, int offset) {
    const Session& s = p.session;
    const Point at =
        replay_point(s, {field(s, element, offset), field(s, element, offset + field_width)});
    // Whatever a file held, the point that becomes the cursor or the reference stays within
    // the range the drawing services take.
    return {bounded(at.x), bounded(at.y)};
}

bool on_screen(const Session& s, Point a) {
    return a.x >= 0 && a.x <= s.display.x_max && a.y >= 0 && a.y <= 199;
}

int colour_of(const Session& s) {
    return service_int(s.display.colour);
}

void play_line(Program& p, const std::string& element, bool moves_reference) {
    Session& s = p.session;
    const Point end = list_point(p, element, 1);
    s.cursor.x = end.x;
    s.cursor.y = end.y;
    float x0 = s.cursor.ref_x, y0 = s.cursor.ref_y, x1 = end.x, y1 = end.y;
    clip_line(s, x0, y0, x1, y1);
    p.pc.draw_line(service_int(x0), service_int(y0), service_int(x1), service_int(y1),
                   colour_of(s));
    if (moves_reference) {
        s.cursor.ref_x = s.cursor.x;
        s.cursor.ref_y = s.cursor.y;
    }
}

// The frame that keeps a fill inside the drawing area; Finish erases it.
void draw_fill_border(Program& p, int colour) {
    const int right = service_int(p.session.display.x_max - 1);
    p.pc.draw_line(2, 196, right, 196, colour);
    p.pc.draw_line_to(right, 1, colour);
    p.pc.draw_line_to(2, 1, colour);
    p.pc.draw_line_to(2, 196, colour);
}

void play_paint(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point at = list_point(p, element, 1);
    const int fill = digit(s, element, 15);
    const int border = fill_border_value(field(s, element, 16, 1), s.display.colour);
    // A fill that runs out of working storage is tried once more, then the record is skipped.
    for (int attempt = 0; attempt < 2; ++attempt) {
        draw_fill_border(p, border);
        if (!on_screen(s, at)) return;
        try {
            p.pc.flood_fill(service_int(at.x), service_int(at.y), fill, border);
            return;
        } catch (const Fault&) {
        }
    }
}

void play_circle(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point centre = list_point(p, element, 1);
    float rx = field(s, element, 15);
    float ry = field(s, element, 22);
    if (s.deform.bypass == 1) {
        s.deform.circle_scale_x = 1;
        s.deform.circle_scale_y = 1;
    } else {
        s.deform.circle_scale_x = s.deform.scale_x;
        s.deform.circle_scale_y = s.deform.scale_y;
    }
    if (rx == 0 || ry == 0) {
        rx = 1;
        ry = 1;
    }
    // A scale of 0 acts as 1, as it did when the circle was drawn live.
    rx = std::fabs(rx * usable_scale(s.deform.circle_scale_x));
    ry = std::fabs(ry * usable_scale(s.deform.circle_scale_y));
    if (!(rx > 0) || !(ry > 0)) return;  // radii too small for a float leave nothing to draw
    const float radius = std::max(rx, ry);
    p.pc.draw_circle(service_int(centre.x), service_int(centre.y), service_int(radius),
                     colour_of(s), static_cast<double>(ry / rx));
}

struct Corners {
    int left, top, right, bottom;
    bool on_screen;
};

Corners list_corners(Program& p, const std::string& element) {
    const Point a = list_point(p, element, 1);
    const Point b = list_point(p, element, 15);
    return {service_int(a.x), service_int(a.y), service_int(b.x), service_int(b.y),
            on_screen(p.session, a) && on_screen(p.session, b)};
}

void play_put(Program& p, const std::string& element) {
    Session& s = p.session;
    const Point at = list_point(p, element, 1);
    if (s.block.put_action < put_pset || s.block.put_action > put_and) return;
    try {
        p.pc.put_block(service_int(at.x), service_int(at.y), s.block.copy_block, s.block.put_action);
    } catch (const Fault&) {
        // A block that does not fit the screen is left out.
    }
}

// The text replay counts the record and draws it. A fault inside it (a cursor image that
// would stand off the screen) skips the rest of that text, as a put that does not fit is
// skipped, instead of ending the program.
void play_text(Program& p) {
    try {
        replay_text(p, GlyphTurn::recorded);
    } catch (const Fault&) {
    }
}

}  // namespace

int service_int(float value) {
    return to_int(bounded(value));
}

int play_record(Program& p, const std::string& element) {
    Session& s = p.session;
    const char letter = element[static_cast<std::size_t>(s.player.play_pos - 1)];
    const bool two_colours = s.display.mode == 2;
    switch (letter) {
        case '[':
            s.display.colour = 0;
            break;
        case ']':
            s.display.colour = 1;
            break;
        case '\'':
            s.display.colour = two_colours ? 1 : 2;
            break;
        case '`':
            s.display.colour = two_colours ? 1 : 3;
            break;
        case '.': {
            const Point at = list_point(p, element, 1);
            s.cursor.ref_x = s.cursor.x = at.x;
            s.cursor.ref_y = s.cursor.y = at.y;
            p.pc.plot(service_int(at.x), service_int(at.y), colour_of(s));
            break;
        }
        case 'A':
            s.block.put_action = digit(s, element, 1);
            break;
        case 'l':
            play_line(p, element, false);
            break;
        case 'L':
            play_line(p, element, true);
            break;
        case 'X':
            play_text(p);
            break;
        case 'D': {
            const Corners c = list_corners(p, element);
            p.pc.fill_box(c.left, c.top, c.right, c.bottom, 0);
            break;
        }
        case 'G': {
            const Corners c = list_corners(p, element);
            if (c.on_screen) p.pc.get_block(c.left, c.top, c.right, c.bottom, s.block.copy_block);
            break;
        }
        case 'B': {
            const Corners c = list_corners(p, element);
            p.pc.draw_box(c.left, c.top, c.right, c.bottom, colour_of(s));
            break;
        }
        case 'T':
            play_put(p, element);
            break;
        case 'P':
            play_paint(p, element);
            break;
        case 'C':
            play_circle(p, element);
            break;
        default:
            return 1;  // skipped one character at a time
    }
    return record_length(letter);
}
