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

}  // namespace engine
