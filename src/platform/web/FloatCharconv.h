// The floating-point std::to_chars and std::from_chars for the web toolchain's C++ library, which
// ships only the integer ones. scripts/build-web.sh puts this header in front of every file of
// the web build (-include), so the engine and the game use <charconv> as on the desktop. Shortest
// round-trip text out (as std::to_chars without a format gives), general format in, no locale.
// Where the library has them (__cpp_lib_to_chars), this header adds nothing.
#pragma once

#include <charconv>

#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {
namespace kr_float_charconv {
template <class F>
inline to_chars_result Shortest(char* first, char* last, F value, int maxDigits) {
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        F back = static_cast<F>(strtod(buf, nullptr));
        if (back == value || value != value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}

template <class F>
inline from_chars_result Parse(const char* first, const char* last, F& value) {
    // No leading blanks or '+', and no hexadecimal: what std::from_chars (general) refuses.
    size_t n = 0;
    while (first + n < last && n < 127) {
        char c = first[n];
        bool number = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        bool word = strchr("infatyINFATY", c) != nullptr && c != '\0';
        if (!number && !word) break;
        ++n;
    }
    if (n == 0 || first[0] == '+') return {first, errc::invalid_argument};
    char buf[128];
    memcpy(buf, first, n);
    buf[n] = '\0';
    char* end = nullptr;
    errno = 0;
    double d = strtod(buf, &end);
    if (end == buf) return {first, errc::invalid_argument};
    const char* stop = first + (end - buf);
    F f = static_cast<F>(d);
    if (errno == ERANGE || (isinf(f) && !isinf(d))) return {stop, errc::result_out_of_range};
    value = f;
    return {stop, errc()};
}
}  // namespace kr_float_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
    return kr_float_charconv::Shortest(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return kr_float_charconv::Shortest(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return kr_float_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return kr_float_charconv::Parse(first, last, value);
}
}  // namespace std

#endif
