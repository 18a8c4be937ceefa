#pragma once
// Forced into every file of the web build only: the few C++20 library pieces that the
// emscripten toolchain's libc++ does not have yet, with the meaning the native library gives
// them. Each piece steps aside once the library declares its own.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if defined(__EMSCRIPTEN__)

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_to_chars)
namespace cgadraw_compat {

// The length of the longest prefix of [first, last) that reads as a number in this format,
// as the standard defines it: an optional minus, digits with an optional point, an exponent
// where the format allows one (and requires it for scientific), or inf / infinity / nan.
inline size_t number_length(const char* first, const char* last, chars_format fmt) {
    const size_t n = static_cast<size_t>(last - first);
    size_t i = 0;
    if (i < n && first[i] == '-') ++i;
    auto lower_is = [&](size_t at, const char* word) {
        const size_t len = strlen(word);
        if (n - at < len) return false;
        for (size_t k = 0; k < len; ++k) {
            char c = first[at + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[k]) return false;
        }
        return true;
    };
    if (lower_is(i, "infinity")) return i + 8;
    if (lower_is(i, "inf")) return i + 3;
    if (lower_is(i, "nan")) {
        size_t j = i + 3;
        if (j < n && first[j] == '(') {
            size_t k = j + 1;
            while (k < n && (isalnum(static_cast<unsigned char>(first[k])) || first[k] == '_')) ++k;
            if (k < n && first[k] == ')') return k + 1;
        }
        return j;
    }
    size_t digits = 0;
    while (i < n && first[i] >= '0' && first[i] <= '9') ++i, ++digits;
    if (i < n && first[i] == '.') {
        ++i;
        while (i < n && first[i] >= '0' && first[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    const bool exponent_allowed = (fmt & chars_format::scientific) == chars_format::scientific;
    const bool exponent_required = fmt == chars_format::scientific;
    if (exponent_allowed && i < n && (first[i] == 'e' || first[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (first[j] == '+' || first[j] == '-')) ++j;
        const size_t start = j;
        while (j < n && first[j] >= '0' && first[j] <= '9') ++j;
        if (j > start) return j;
    }
    return exponent_required ? 0 : i;
}

template <class T>
from_chars_result parse_floating(const char* first, const char* last, T& value, chars_format fmt) {
    const size_t length = number_length(first, last, fmt);
    if (length == 0) return {first, errc::invalid_argument};
    const string text(first, length);
    char* end = nullptr;
    errno = 0;
    T result;
    if constexpr (is_same_v<T, float>)
        result = strtof(text.c_str(), &end);
    else
        result = strtod(text.c_str(), &end);
    // Too large or too small to be told from zero: the value is left as it was.
    if (errno == ERANGE && (isinf(result) || result == 0))
        return {first + length, errc::result_out_of_range};
    value = result;
    return {first + length, errc{}};
}

inline to_chars_result print_floating(char* first, char* last, double value, chars_format fmt,
                                      int precision) {
    const char* pattern = fmt == chars_format::scientific ? "%.*e"
                          : fmt == chars_format::fixed    ? "%.*f"
                                                          : "%.*g";
    const int needed = snprintf(nullptr, 0, pattern, precision, value);
    if (needed < 0 || needed > last - first) return {last, errc::value_too_large};
    string text(static_cast<size_t>(needed) + 1, '\0');
    snprintf(text.data(), text.size(), pattern, precision, value);
    memcpy(first, text.data(), static_cast<size_t>(needed));
    return {first + needed, errc{}};
}

}  // namespace cgadraw_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return cgadraw_compat::parse_floating(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return cgadraw_compat::parse_floating(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt,
                                int precision) {
    return cgadraw_compat::print_floating(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt,
                                int precision) {
    return cgadraw_compat::print_floating(first, last, value, fmt, precision);
}
#endif

}  // namespace std

#endif
