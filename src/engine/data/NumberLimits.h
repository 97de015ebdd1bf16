// The range a number read from a data file must lie in, and the words that say so in a fault message.
#pragma once

#include <limits>
#include <optional>
#include <string>

namespace engine {

class NumberLimits {
public:
    // Any number.
    NumberLimits() = default;

    static NumberLimits AtLeast(double min);
    // Strictly more than `min`.
    static NumberLimits Above(double min);
    // From `min` to `max`, both included.
    static NumberLimits Between(double min, double max);

    // What the value must be ("must be at least 1"), or nothing when it is within the limits.
    std::optional<std::string> Violation(double value) const;

private:
    double min_ = -std::numeric_limits<double>::infinity();
    double max_ = std::numeric_limits<double>::infinity();
    bool minExclusive_ = false;
};

}  // namespace engine
