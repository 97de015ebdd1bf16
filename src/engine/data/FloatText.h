// Numbers as text the same way on every target: the shortest text that reads back as the same
// value, and a strict parse of a whole number text. The web toolchain's C++ library has only the
// integer <charconv>, so these do not lean on it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// "0.1" for 0.1f, "-2" for -2, "1e+20" for 1e20f: the fewest significant digits that read back
// as exactly `value`.
std::string FloatText(float value);
std::string FloatText(double value);

// The whole of `text` as a number (no blanks, no leading '+', no hexadecimal); false, leaving
// `out` as it was, when it is not one or does not fit.
bool ParseFloat(std::string_view text, float& out);
bool ParseFloat(std::string_view text, double& out);

// The float nearest `value` into `out`, when that float is finite; false for NaN, the infinities and
// doubles that round to a float's infinity (from halfway between the largest float and 2^128 on).
// The largest float's shortest text, "3.4028235e+38", reads as a double just above it and still
// fits, so every float written as text reads back.
bool NearestFloat(double value, float& out);

}  // namespace engine
