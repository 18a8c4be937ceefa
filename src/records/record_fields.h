#pragma once
// Reading a record's fields at the player's position.
#include <string>

#include "deform/deform.h"
#include "session/program.h"

inline constexpr int field_width = 7;  // a number field; a point is two

// A value handed to a drawing service: list values may be anything a file held, so they are
// kept within a range the services take before rounding.
int service_int(float value);
// The number in the `width` characters at play_pos + offset; missing characters read as
// blanks.
float field(const Session& s, const std::string& element, int offset, int width = field_width);
int digit(const Session& s, const std::string& element, int offset);
// A stored point at the offset, turned into a screen point within the services' range.
Point list_point(Program& p, const std::string& element, int offset);
bool on_screen(const Session& s, Point a);
int colour_of(const Session& s);

// The two corners of a rectangle record, and whether both lie on the screen.
struct Corners {
    int left, top, right, bottom;
    bool on_screen;
};
Corners list_corners(Program& p, const std::string& element);
