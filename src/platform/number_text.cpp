#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int significant_digits = 7;

// Up to seven significant digits (trailing zeros dropped) and the power of ten of the first.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal to_decimal(float magnitude) {
    // Every float has an exact decimal expansion of at most 112 significant digits; round it
    // to seven by hand, halves away from zero as the reference does (printf rounds halves to
    // even).
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.119e", static_cast<double>(magnitude));
    std::string all;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') all += *p;
    }
    Decimal d;
    d.exponent = std::atoi(p + 1);
    d.digits = all.substr(0, significant_digits);
    if (all[significant_digits] >= '5') {
        int i = significant_digits - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string plain_form(const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) {
        const int whole = d.exponent + 1;
        if (count <= whole) return d.digits + std::string(whole - count, '0');
        return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
    }
    return "." + std::string(-d.exponent - 1, '0') + d.digits;
}

std::string exponent_form(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    text += d.exponent < 0 ? "E-" : "E+";
    if (e < 10) text += '0';
    text += std::to_string(e);
    return text;
}

bool is_blank(char c) { return c == ' '; }

// The number at the start of the text, blanks ignored: sign, digits, point, fraction,
// exponent. Returns the characters of the number (without blanks) and how far it reached.
struct Scanned {
    bool negative = false;
    std::string mantissa;  // digits with an optional point
    std::string exponent;  // sign and digits, may be empty
    bool has_digit = false;
    std::size_t end = 0;   // index just past the last character taken (blanks included)
};

Scanned scan_number(std::string_view text) {
    Scanned s;
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() && is_blank(text[i])) ++i;
    };
    skip_blanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        s.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    for (;; ++i) {
        skip_blanks();
        if (i >= text.size()) break;
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            s.mantissa += c;
            s.has_digit = true;
        } else if (c == '.' && !point) {
            s.mantissa += c;
            point = true;
        } else {
            break;
        }
    }
    s.end = i;
    if (s.has_digit && i < text.size() &&
        (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        skip_blanks();
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) s.exponent += text[i++];
        for (;; ++i) {
            skip_blanks();
            if (i >= text.size() || text[i] < '0' || text[i] > '9') break;
            s.exponent += text[i];
        }
        s.end = i;
    }
    while (s.end < text.size() && is_blank(text[s.end])) ++s.end;
    return s;
}

}  // namespace

std::string number_text(float value) {
    if (std::isnan(value)) value = 0;
    // Out-of-range results print as the largest single value rather than as nonsense.
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (value == 0) return " 0";
    const Decimal d = to_decimal(std::fabs(value));
    const int count = static_cast<int>(d.digits.size());
    const int places_after_point = count - 1 - d.exponent;
    const bool plain = d.exponent + 1 <= significant_digits && places_after_point <= 7;
    return sign + (plain ? plain_form(d) : exponent_form(d));
}

float read_number(std::string_view text) {
    const Scanned s = scan_number(text);
    if (!s.has_digit) return 0;
    std::string source = s.mantissa;
    if (!s.exponent.empty() && s.exponent != "+" && s.exponent != "-") {
        // Keep the exponent short enough for from_chars; anything this large saturates anyway.
        std::string digits = s.exponent;
        const bool negative_exponent = digits[0] == '-';
        if (digits[0] == '-' || digits[0] == '+') digits.erase(0, 1);
        const std::size_t first = digits.find_first_not_of('0');
        digits = first == std::string::npos ? "0" : digits.substr(first);
        if (digits.size() > 5) digits = "99999";
        source += (negative_exponent ? "e-" : "e") + digits;
    }
    double magnitude = 0;
    const auto result = std::from_chars(source.data(), source.data() + source.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = source.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    }
    const double limit = std::numeric_limits<float>::max();
    if (magnitude > limit) magnitude = limit;
    const float value = static_cast<float>(magnitude);
    return s.negative ? -value : value;
}

bool is_number(std::string_view text) {
    const Scanned s = scan_number(text);
    if (s.end != text.size()) return false;
    if (s.has_digit) return true;
    // Nothing but blanks reads as 0; a lone sign or point is not a number.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

int to_int(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);  // halves away from zero
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
