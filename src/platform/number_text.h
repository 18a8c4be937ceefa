#pragma once
// Numbers as the program writes and reads them.
#include <string>
#include <string_view>

// The number text of a single-precision value: sign position (" " or "-"), at most 7
// significant digits, no leading zero before the point, exponent form past the plain range
// (" 160", " .5", "-.25", " 1.5E+07", " 9.26536E-04").
std::string number_text(float value);

// The number text cut to `width` characters, sign position first, unless the cut would change
// the value's magnitude: an exponent form or a whole part too long is rewritten to fit.
std::string cut_number_text(float value, std::size_t width);

// Reads a number from text: blanks ignored, optional sign, digits, point, exponent; an all-blank
// text reads 0. Trailing characters that are not part of a number are ignored.
float read_number(std::string_view text);

// True when the whole text (blanks aside) is a number read_number accepts, or blank.
bool is_number(std::string_view text);

// The value handed to a drawing service: rounded to the nearest integer, halves away from zero.
int to_int(double value);
