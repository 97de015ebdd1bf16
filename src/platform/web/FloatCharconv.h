// The floating-point std::to_chars and std::from_chars for the web toolchain's C++ library, which
// ships only the integer ones. scripts/build-web.sh puts this header in front of every file of
// the web build (-include), so the engine and the game use <charconv> as on the desktop. Shortest
// round-trip text out (as std::to_chars without a format gives), general format in, no locale.
// The std overloads are added only where the library lacks them (no __cpp_lib_to_chars); the
// functions behind them are always here, so the desktop's tests can hold them to the library's.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace kr_float_charconv {

template <class F>
inline std::to_chars_result Shortest(char* first, char* last, F value) {
    const int maxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (value != value || static_cast<F>(std::strtod(buf, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

template <class F>
inline std::from_chars_result Parse(const char* first, const char* last, F& value) {
    // No leading blanks or '+', and no hexadecimal: what std::from_chars (general) refuses.
    size_t n = 0;
    while (first + n < last && n < 127) {
        char c = first[n];
        bool number = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        bool word = c != '\0' && std::strchr("infatyINFATY", c) != nullptr;
        if (!number && !word) break;
        ++n;
    }
    if (n == 0 || first[0] == '+') return {first, std::errc::invalid_argument};
    char buf[128];
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(buf, &end);
    if (end == buf) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - buf);
    F f = static_cast<F>(d);
    if (errno == ERANGE || (std::isinf(f) && !std::isinf(d))) return {stop, std::errc::result_out_of_range};
    value = f;
    return {stop, std::errc()};
}

}  // namespace kr_float_charconv

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return kr_float_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return kr_float_charconv::Shortest(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return kr_float_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return kr_float_charconv::Parse(first, last, value);
}
}  // namespace std
#endif
