#pragma once
// The deformation settings as the 60-character line of a vector file.
#include <string>
#include <string_view>

#include "session/session.h"

constexpr std::size_t deformation_line_length = 60;

std::string deformation_line(const Session& s);
// Sets the deformation fields, the circle scales and the sines and cosines from a line.
// A blank or zero scale reads as 1, as the dialog would have it.
void apply_deformation_line(Session& s, std::string_view line);
