// The range a number read from a data file must lie in, and the words that say so in a fault message.
// The ranges are constant expressions, so a table of them can be written as constants:
//   static constexpr NumberLimits kHealth = NumberLimits::Above(0).UpTo(100000);
#pragma once

#include <limits>
#include <optional>
#include <string>

namespace engine {

class NumberLimits {
public:
    // Any number.
    constexpr NumberLimits() = default;

    static constexpr NumberLimits AtLeast(double min) { return NumberLimits(min, kNoMax, false); }
    // Strictly more than `min`.
    static constexpr NumberLimits Above(double min) { return NumberLimits(min, kNoMax, true); }
    // From `min` to `max`, both included.
    static constexpr NumberLimits Between(double min, double max) { return NumberLimits(min, max, false); }
    // The same lower limit, and at most `max`.
    constexpr NumberLimits UpTo(double max) const { return NumberLimits(min_, max, minExclusive_); }

    constexpr double Min() const { return min_; }
    constexpr double Max() const { return max_; }
    // Whether `value` lies within the limits (NaN never does).
    constexpr bool Contains(double value) const {
        return (minExclusive_ ? value > min_ : value >= min_) && value <= max_;
    }

    // What the value must be ("must be at least 1"), or nothing when it is within the limits. Whole
    // limits are written plainly ("from 0 to 100000").
    std::optional<std::string> Violation(double value) const;

private:
    static constexpr double kNoMax = std::numeric_limits<double>::infinity();
    constexpr NumberLimits(double min, double max, bool minExclusive)
        : min_(min), max_(max), minExclusive_(minExclusive) {}

    double min_ = -std::numeric_limits<double>::infinity();
    double max_ = kNoMax;
    bool minExclusive_ = false;
};

}  // namespace engine
