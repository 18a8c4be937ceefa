#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int significant_digits = 7;

// Up to seven significant digits (trailing zeros dropped) and the power of ten of the first.
struct Decimal {
    std::array<char, significant_digits> digits{};
    int count = 0;
    int exponent = 0;
};

Decimal trimmed(Decimal d) {
    d.count = significant_digits;
    while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
    return d;
}

// Rounds significant digits (at least eight) to seven, halves away from zero as the
// reference does; `up` says whether the digits past the seventh reach a half.
Decimal round_to_seven(std::string_view all, int exponent, bool up) {
    Decimal d;
    d.exponent = exponent;
    all.copy(d.digits.data(), significant_digits);
    if (up) {
        int i = significant_digits - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits[0] = '1';
            ++d.exponent;
        }
    }
    return trimmed(d);
}

// Every float has an exact decimal expansion of at most 112 significant digits: all of them,
// and the power of ten of the first.
struct Expansion {
    std::string digits;
    int exponent = 0;
};

Expansion exact_expansion(float magnitude) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.119e", static_cast<double>(magnitude));
    Expansion e;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') e.digits += *p;
    }
    e.exponent = std::atoi(p + 1);
    return e;
}

// Printed in full, the expansion settles the rare value whose eighth digit onwards might be
// exactly a half.
Decimal exact_decimal(float magnitude) {
    const Expansion e = exact_expansion(magnitude);
    return round_to_seven(e.digits, e.exponent, e.digits[significant_digits] >= '5');
}

// Seventeen digits, correctly rounded, are off the exact value by at most half a unit of
// the last: unless digits 8..17 read exactly 5000000000 they tell which side of a half the
// exact value lies.
Decimal seventeen_digit_decimal(float magnitude) {
    char buffer[32];
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                      std::chars_format::scientific, 16);
    const std::string_view text(buffer, static_cast<std::size_t>(printed.ptr - buffer));
    const std::size_t e = text.find('e');
    char all[17];
    all[0] = text[0];
    text.copy(all + 1, 16, 2);
    const std::string_view digits(all, 17);
    const std::string_view tail = digits.substr(significant_digits);
    if (tail == "5000000000") return exact_decimal(magnitude);
    int exponent = 0;
    const char* from = text.data() + e + 1;
    const bool negative = *from == '-';
    if (*from == '-' || *from == '+') ++from;
    std::from_chars(from, text.data() + text.size(), exponent);
    return round_to_seven(digits, negative ? -exponent : exponent, tail[0] >= '5');
}

// 10^k for k = 0..22: every one exact in a double.
constexpr auto exact_powers = [] {
    std::array<double, 23> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

// 10^-k for k = 0..22, each the double nearest to it.
constexpr auto inverse_powers = [] {
    std::array<double, 23> p{};
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = 1 / exact_powers[k];
    return p;
}();

// magnitude * 10^k, off the exact product by a few parts in 10^15 (multiplications only:
// a division takes several times as long).
double scaled_by_power_of_ten(double magnitude, int k) {
    for (; k > 22; k -= 22) magnitude *= exact_powers[22];
    for (; k < -22; k += 22) magnitude *= inverse_powers[22];
    return k >= 0 ? magnitude * exact_powers[static_cast<std::size_t>(k)]
                  : magnitude * inverse_powers[static_cast<std::size_t>(-k)];
}

Decimal to_decimal(float magnitude) {
    // The value scaled to seven digits before the point, in double precision: its error is
    // below 10^-7, so unless the fraction lies that close to a half, rounding it is
    // rounding the exact value.
    const double value = magnitude;
    // The power of two as frexp gives it, read from the bits where the float is normal.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
    int binary_exponent = static_cast<int>(bits >> 23) - 126;
    if (bits >> 23 == 0) std::frexp(value, &binary_exponent);
    // floor((e - 1) * log10(2)), in integers (exact for every float's exponent).
    int exponent = ((binary_exponent - 1) * 78913) >> 18;
    double scaled = scaled_by_power_of_ten(value, significant_digits - 1 - exponent);
    // The estimate is the power of ten or one below it.
    if (scaled >= 1e7) {
        ++exponent;
        scaled *= inverse_powers[1];
    } else if (scaled < 1e6) {
        --exponent;
        scaled *= 10;
    }
    if (!(scaled >= 1e6 && scaled < 1e7)) return seventeen_digit_decimal(magnitude);
    std::uint32_t digits_value = static_cast<std::uint32_t>(scaled);  // the whole part
    const double fraction = scaled - digits_value;
    if (std::fabs(fraction - 0.5) < 1e-6) return seventeen_digit_decimal(magnitude);
    digits_value += fraction > 0.5 ? 1 : 0;
    if (digits_value == 10'000'000) {
        digits_value = 1'000'000;
        ++exponent;
    }
    Decimal d;
    d.exponent = exponent;
    for (int i = significant_digits - 1; i >= 0; --i, digits_value /= 10)
        d.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + digits_value % 10u);
    return trimmed(d);
}

// The text is written into a buffer long enough for either form.
struct Text {
    std::array<char, 32> chars{};
    std::size_t size = 0;
    void put(char c) { chars[size++] = c; }
    void put(const Decimal& d, int from, int to) {
        for (int i = from; i < to; ++i) put(d.digits[static_cast<std::size_t>(i)]);
    }
    void zeros(int n) {
        for (; n > 0; --n) put('0');
    }
};

void plain_form(const Decimal& d, Text& t) {
    if (d.exponent >= 0) {
        const int whole = d.exponent + 1;
        if (d.count <= whole) {
            t.put(d, 0, d.count);
            t.zeros(whole - d.count);
            return;
        }
        t.put(d, 0, whole);
        t.put('.');
        t.put(d, whole, d.count);
        return;
    }
    t.put('.');
    t.zeros(-d.exponent - 1);
    t.put(d, 0, d.count);
}

void exponent_form(const Decimal& d, Text& t) {
    t.put(d.digits[0]);
    if (d.count > 1) {
        t.put('.');
        t.put(d, 1, d.count);
    }
    const int e = std::abs(d.exponent);
    t.put('E');
    t.put(d.exponent < 0 ? '-' : '+');
    if (e < 10) t.put('0');
    const auto written = std::to_chars(t.chars.data() + t.size, t.chars.data() + t.chars.size(), e);
    t.size = static_cast<std::size_t>(written.ptr - t.chars.data());
}

bool is_blank(char c) {
    return c == ' ';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int largest_exponent = 99999;  // anything larger saturates anyway

// The number at the start of the text, blanks ignored: sign, digits, point, fraction,
// exponent. Blanks may stand anywhere between its characters.
struct Scanned {
    bool negative = false;
    bool has_digit = false;
    std::size_t mantissa_begin = 0, mantissa_end = 0;  // digits and point, blanks among them
    std::size_t exponent_begin = 0, exponent_end = 0;  // sign and digits, may be empty
    std::size_t end = 0;  // index just past the last character taken (blanks included)
    // The mantissa's digits as an integer while they fit, and the power of ten that scales
    // it; `approximate` when a digit did not fit.
    std::uint64_t significand = 0;
    int power = 0;
    bool approximate = false;
    bool exponent_digits = false;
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
    s.mantissa_begin = i;
    bool point = false;
    int fraction_digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_blank(c)) continue;
        if (is_digit(c)) {
            s.has_digit = true;
            if (s.significand < 100'000'000'000'000'000u) {
                s.significand = s.significand * 10 + static_cast<unsigned>(c - '0');
                fraction_digits += point;
            } else {
                s.approximate = true;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    s.power = -fraction_digits;
    s.mantissa_end = s.end = i;
    if (s.has_digit && i < text.size() &&
        (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        skip_blanks();
        s.exponent_begin = i;
        bool negative_exponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negative_exponent = text[i++] == '-';
        int exponent = 0;
        for (;; ++i) {
            skip_blanks();
            if (i >= text.size() || !is_digit(text[i])) break;
            s.exponent_digits = true;
            exponent = std::min(exponent * 10 + (text[i] - '0'), largest_exponent);
        }
        s.exponent_end = s.end = i;
        s.power += negative_exponent ? -exponent : exponent;
    }
    while (s.end < text.size() && is_blank(text[s.end])) ++s.end;
    return s;
}

std::string without_blanks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (!is_blank(c)) kept += c;
    return kept;
}

// The mantissa and exponent as from_chars takes them, for what the quick way cannot settle.
double read_slowly(std::string_view text, const Scanned& s) {
    std::string source =
        without_blanks(text.substr(s.mantissa_begin, s.mantissa_end - s.mantissa_begin));
    std::string exponent =
        without_blanks(text.substr(s.exponent_begin, s.exponent_end - s.exponent_begin));
    if (s.exponent_digits) {
        const bool negative_exponent = exponent[0] == '-';
        if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
        const std::size_t first = exponent.find_first_not_of('0');
        exponent = first == std::string::npos ? "0" : exponent.substr(first);
        if (exponent.size() > 5) exponent = std::to_string(largest_exponent);
        source += (negative_exponent ? "e-" : "e") + exponent;
    }
    double magnitude = 0;
    const auto result = std::from_chars(source.data(), source.data() + source.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = source.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    }
    return magnitude;
}

// The plain shape of nearly every number read: blanks, an optional sign, up to 15 digits with
// an optional point, an optional exponent, nothing after. Read straight into a double where
// that is exact (see read_number); false sends anything else the long way.
bool read_plainly(std::string_view text, double& magnitude, bool& negative) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    std::uint64_t significand = 0;
    int digits = 0, fraction_digits = 0;
    for (; i < n && is_digit(text[i]); ++i, ++digits)
        significand = significand * 10 + static_cast<unsigned>(text[i] - '0');
    if (i < n && text[i] == '.') {
        for (++i; i < n && is_digit(text[i]); ++i, ++digits, ++fraction_digits)
            significand = significand * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (digits == 0 || digits > 15) return false;
    int power = -fraction_digits;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        const bool negative_exponent = i < n && text[i] == '-';
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        int exponent = 0, exponent_digits = 0;
        for (; i < n && is_digit(text[i]) && exponent_digits < 4; ++i, ++exponent_digits)
            exponent = exponent * 10 + (text[i] - '0');
        if (exponent_digits == 0) return false;
        power += negative_exponent ? -exponent : exponent;
    }
    if (i != n || power < -22 || power > 22) return false;
    const double value = static_cast<double>(significand);
    magnitude = power >= 0 ? value * exact_powers[static_cast<std::size_t>(power)]
                           : value / exact_powers[static_cast<std::size_t>(-power)];
    return true;
}

// ---- numbers cut to a field: the expansion rounded to nearest, a tie to the even digit, as
// the record fields have always been written.

// The first `keep` digits (at least one) rounded; a carry past the first raises the exponent.
Expansion rounded(const Expansion& e, std::size_t keep) {
    Expansion r{e.digits.substr(0, keep), e.exponent};
    r.digits.resize(keep, '0');
    const std::string_view rest =
        keep < e.digits.size() ? std::string_view(e.digits).substr(keep) : std::string_view();
    if (rest.empty() || rest[0] < '5') return r;
    const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    if (tie && (r.digits.back() - '0') % 2 == 0) return r;
    std::size_t i = keep;
    while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
    if (i > 0) {
        ++r.digits[i - 1];
    } else {
        r.digits.insert(r.digits.begin(), '1');
        r.digits.pop_back();
        ++r.exponent;
    }
    return r;
}

std::string sign_of(float value) {
    return value < 0 ? "-" : " ";
}

std::string without_trailing_zeros(std::string digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// A value below 1 in plain notation, rounded to as many decimals as the width holds, no
// leading zero, trailing zeros dropped ("-.00093" in 7).
std::string rounded_fraction(float value, std::size_t width) {
    const int decimals = width > 2 ? static_cast<int>(width) - 2 : 0;
    const Expansion e = exact_expansion(std::fabs(value));
    // The digits at 10^0 and at 10^-1 .. 10^-decimals.
    char whole = '0';
    std::string fraction(static_cast<std::size_t>(decimals), '0');
    const int keep = e.exponent + decimals + 1;  // digits down to the last decimal
    if (keep >= 1) {
        const Expansion r = rounded(e, static_cast<std::size_t>(keep));
        for (std::size_t i = 0; i < r.digits.size(); ++i) {
            const int place = r.exponent - static_cast<int>(i);
            if (place == 0) whole = r.digits[i];
            if (place < 0 && -place <= decimals)
                fraction[static_cast<std::size_t>(-place - 1)] = r.digits[i];
        }
    } else if (keep == 0 && std::fabs(value) != 0) {
        // Below the last decimal's half unit or above it; a tie goes to 0.
        const bool beyond_half = e.digits.find_first_not_of('0', 1) != std::string::npos;
        const bool up = e.digits[0] > '5' || (e.digits[0] == '5' && beyond_half);
        if (up) (decimals > 0 ? fraction.back() : whole) = '1';
    }
    std::string digits(1, whole);
    if (decimals > 0) digits = without_trailing_zeros(digits + "." + fraction);
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    if (digits == "0") return " 0";
    if (digits.front() == '0') digits.erase(0, 1);
    return sign_of(value) + digits;
}

// A large value in the shortest exponent form that fits the width (" 1.23E7", "-1.2E15").
std::string short_exponent(float value, std::size_t width) {
    const Expansion e = exact_expansion(std::fabs(value));
    std::string out;
    for (std::size_t decimals = 6;; --decimals) {
        const Expansion r = rounded(e, decimals + 1);
        const std::string tail = without_trailing_zeros(r.digits.substr(1));
        const std::string mantissa = r.digits.substr(0, 1) + (tail.empty() ? "" : "." + tail);
        out = sign_of(value) + mantissa + "E" + std::to_string(r.exponent);
        if (out.size() <= width || decimals == 0) break;
    }
    return out;
}

}  // namespace

std::string number_text(float value) {
    if (std::isnan(value)) value = 0;
    // Out-of-range results print as the largest single value rather than as nonsense.
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    if (value == 0) return " 0";
    const Decimal d = to_decimal(std::fabs(value));
    const int places_after_point = d.count - 1 - d.exponent;
    const bool plain = d.exponent + 1 <= significant_digits && places_after_point <= 7;
    Text t;
    t.put(std::signbit(value) ? '-' : ' ');
    if (plain)
        plain_form(d, t);
    else
        exponent_form(d, t);
    return std::string(t.chars.data(), t.size);
}

float read_number(std::string_view text) {
    const double limit = std::numeric_limits<float>::max();
    double plain = 0;
    bool plain_negative = false;
    if (read_plainly(text, plain, plain_negative)) {
        const float value = static_cast<float>(std::min(plain, limit));
        return plain_negative ? -value : value;
    }
    const Scanned s = scan_number(text);
    if (!s.has_digit) return 0;
    // An integer of up to 15 digits and a power of ten up to 22 are both exact in a double, so
    // one multiplication or division rounds correctly, as from_chars does.
    double magnitude = 0;
    if (!s.approximate && s.significand < (std::uint64_t{1} << 53) && s.power >= -22 &&
        s.power <= 22) {
        const double significand = static_cast<double>(s.significand);
        magnitude = s.power >= 0 ? significand * exact_powers[static_cast<std::size_t>(s.power)]
                                 : significand / exact_powers[static_cast<std::size_t>(-s.power)];
    } else {
        magnitude = read_slowly(text, s);
    }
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
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Rounded half away from zero as std::round does, without its library call: the part
    // after the point of a value this small is exact.
    const long long whole = static_cast<long long>(value);
    const double fraction = value - static_cast<double>(whole);
    const long long rounded = whole + (fraction >= 0.5) - (fraction <= -0.5);
    return static_cast<int>(std::clamp<long long>(rounded, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

std::string cut_number_text(float value, std::size_t width) {
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) value = std::copysign(3.4e38f, value);
    const std::string text = number_text(value);
    const bool exponent_form = text.find('E') != std::string::npos;
    const std::size_t whole_end = text.find('.');
    const std::size_t whole_length = whole_end == std::string::npos ? text.size() : whole_end;
    if (!exponent_form && whole_length <= width) return text.substr(0, width);
    const std::string fitted =
        std::fabs(value) < 1 ? rounded_fraction(value, width) : short_exponent(value, width);
    return fitted.substr(0, width);
}
