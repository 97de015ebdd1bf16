// Number ranges of values read from data files.
#include "engine/data/NumberLimits.h"

#include "engine/data/FloatText.h"

#include <cmath>

namespace engine {

namespace {

// A whole limit as its digits ("100000", not "1e+05"); any other as its shortest text.
std::string Text(double v) {
    if (std::fabs(v) < 1e15 && std::trunc(v) == v) return std::to_string(static_cast<long long>(v));
    return FloatText(v);
}

}  // namespace

std::optional<std::string> NumberLimits::Violation(double value) const {
    if (Contains(value)) return std::nullopt;
    if (std::isfinite(max_)) {
        if (minExclusive_) return "must be more than " + Text(min_) + " and at most " + Text(max_);
        return "must be from " + Text(min_) + " to " + Text(max_);
    }
    if (minExclusive_) return "must be more than " + Text(min_);
    return "must be at least " + Text(min_);
}

}  // namespace engine
