/*
 * Writes numbers by trying growing precision until the text reads back as the same value, and
 * parses them by filtering characters before handing the text to strtod. Both directions narrow to
 * float through NearestFloat, so they agree on what fits.
 */
#include "engine/data/FloatText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool ReadsBack(const char* text, double value) { return std::strtod(text, nullptr) == value; }
bool ReadsBack(const char* text, float value) {
    float back = 0;
    return NearestFloat(std::strtod(text, nullptr), back) && back == value;
}

// The fewest significant digits that read back, written plainly ("120", "0.1") or with an exponent
// ("1e+20", "1e-05"), whichever is shorter (plainly when they tie).
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Nine significant digits identify any float and 17 any double, so the loop finds a match by
    // then.
    const int maxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
    const double v = static_cast<double>(value);
    char sci[64];
    int digits = 1;
    for (; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (ReadsBack(sci, value)) break;
    }
    const char* e = std::strchr(sci, 'e');
    int exponent = e ? std::atoi(e + 1) : 0;
    char fixed[400];
    // Turns significant digits into decimals: 0.1 has one digit and exponent -1, giving one
    // decimal; 120 has two digits and exponent 2, giving none.
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), v);
    if (std::strlen(fixed) <= std::strlen(sci) && ReadsBack(fixed, value)) return fixed;
    return sci;
}

// The filter comes first because strtod itself would accept leading blanks, "inf", "nan" and
// hexadecimal. The 127 character limit leaves room for the terminator.
template <class F>
bool Parse(std::string_view text, F& out) {
    if (text.empty() || text.size() > 127 || text[0] == '+') return false;
    for (char c : text) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!allowed) return false;  // no blanks, words or hexadecimal
    }
    char buf[128];
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(buf, &end);
    // Text such as "1-2" passes the filter, but strtod stops early, so the end must be checked
    // too.
    if (end != buf + text.size() || errno == ERANGE) return false;
    if (std::isinf(d)) return false;
    if constexpr (sizeof(F) == sizeof(float)) return NearestFloat(d, out);
    out = d;
    return true;
}

}  // namespace

// The negated comparison also refuses NaN, and testing before the cast avoids an undefined
// conversion.
bool NearestFloat(double value, float& out) {
    // Halfway between the largest float and 2^128 rounds to infinity (to even), anything above too.
    if (!(std::fabs(value) < 0x1.ffffffp127)) return false;
    out = static_cast<float>(value);
    return true;
}

std::string FloatText(float value) { return Shortest(value); }
std::string FloatText(double value) { return Shortest(value); }
bool ParseFloat(std::string_view text, float& out) { return Parse(text, out); }
bool ParseFloat(std::string_view text, double& out) { return Parse(text, out); }

}  // namespace engine
