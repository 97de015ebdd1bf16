// Number ranges of values read from data files.
#include "engine/data/NumberLimits.h"

#include "engine/data/FloatText.h"

#include <cmath>

namespace engine {

namespace {

std::string Text(double v) { return FloatText(v); }

}  // namespace

NumberLimits NumberLimits::AtLeast(double min) {
    NumberLimits l;
    l.min_ = min;
    return l;
}

NumberLimits NumberLimits::Above(double min) {
    NumberLimits l;
    l.min_ = min;
    l.minExclusive_ = true;
    return l;
}

NumberLimits NumberLimits::Between(double min, double max) {
    NumberLimits l;
    l.min_ = min;
    l.max_ = max;
    return l;
}

std::optional<std::string> NumberLimits::Violation(double value) const {
    const bool tooSmall = minExclusive_ ? !(value > min_) : !(value >= min_);
    const bool tooBig = !(value <= max_);
    if (!tooSmall && !tooBig) return std::nullopt;
    if (std::isfinite(max_)) return "must be from " + Text(min_) + " to " + Text(max_);
    if (minExclusive_) return "must be more than " + Text(min_);
    return "must be at least " + Text(min_);
}

}  // namespace engine
