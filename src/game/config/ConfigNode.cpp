// Reading typed values out of a configuration file's JSON.
#include "game/config/ConfigNode.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// Looking a field up also marks its name as known, even when the file lacks it. A missing field
// gives a node without a value, whose path still lets a later read report it as missing. Paths
// grow with dots: "b" inside "a" is "a.b", and at the root just "b". The node points into the
// document, which must outlive it.
ConfigNode ConfigNode::Fields::operator[](std::string_view name) {
    known_.emplace_back(name);
    const std::string path = object_.path_.empty() ? std::string(name) : object_.path_ + "." + std::string(name);
    const Json* value = nullptr;
    auto it = object_.value_->find(std::string(name));
    if (it != object_.value_->end()) value = &*it;
    return ConfigNode(value, path, object_.file_, *object_.faults_);
}

// Must run after every field has been looked up, since a name not yet asked for would be reported
// as unknown.
void ConfigNode::Fields::ReportUnknown() const {
    if (allowUnknown_) return;
    for (auto it = object_.value_->begin(); it != object_.value_->end(); ++it) {
        if (std::find(known_.begin(), known_.end(), it.key()) != known_.end()) continue;
        const std::string path = object_.path_.empty() ? it.key() : object_.path_ + "." + it.key();
        object_.faults_->Add(object_.file_, path, "unknown field");
    }
}

// An index past the end, or a value that isn't a list, gives a node without a value instead of
// failing; its path still reads like "waves[2]".
ConfigNode ConfigNode::Element(std::size_t index) const {
    const Json* value = value_ && value_->is_array() && index < value_->size() ? &(*value_)[index] : nullptr;
    return ConfigNode(value, path_ + "[" + std::to_string(index) + "]", file_, *faults_);
}

// Adds the fault itself, so callers just return on false. An absent value "is missing"; a wrong
// one is quoted beside what it must be.
bool ConfigNode::Expect(bool ok, const std::string& mustBe) const {
    if (ok) return true;
    Fault(value_ ? "is " + Shown() + ", must be " + mustBe : std::string("is missing"));
    return false;
}

std::string ConfigNode::Shown() const {
    if (!value_) return "nothing";
    // Lists and objects by their kind: they may be large or deeply nested.
    if (value_->is_array()) return "a list";
    if (value_->is_object()) return "an object";
    // Invalid UTF-8 is replaced, because the library's default is to throw, and a fault message
    // must not fail on bad text.
    std::string s = value_->dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t limit = 40;
    if (s.size() > limit) {
        // Leaves room for the dots, so the result is at most 40 bytes. If byte 37 continues a
        // two-byte character, the cut moves back to 36 and drops that character whole.
        std::size_t cut = limit - 3;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        s = s.substr(0, cut) + "...";
    }
    return s;
}

// Goes by the first letter, not the sound; an empty word gets "a ".
std::string ConfigNode::WithArticle(std::string_view word) {
    const bool vowel = !word.empty() && std::string_view("AEIOUaeiou").find(word.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(word);
}

// Accepts a number written with a fraction if its value is whole: 3.0 gives 3, while 3.5 is
// refused. `out` is written only on success, so the caller's default survives a fault.
bool ConfigNode::Int(int& out, const NumberLimits& limits) const {
    if (!Expect(value_ && value_->is_number(), "a whole number")) return false;
    double asDouble = 0;
    bool whole = true;
    if (value_->is_number_unsigned()) {
        const auto u = value_->get<std::uint64_t>();
        // Too large for an int: 1e300 stands in for the value so that the range test below refuses
        // it.
        asDouble = u > static_cast<std::uint64_t>(INT32_MAX) ? 1e300 : static_cast<double>(u);
    } else if (value_->is_number_integer()) {
        asDouble = static_cast<double>(value_->get<std::int64_t>());
    } else {
        asDouble = value_->get<double>();
        whole = std::isfinite(asDouble) && std::floor(asDouble) == asDouble;
    }
    if (!whole) {
        Fault("is " + Shown() + ", must be a whole number");
        return false;
    }
    // A double holds each 32-bit integer exactly, so this comparison is exact, and it must precede
    // the cast, which is undefined for values out of range.
    if (asDouble < static_cast<double>(INT32_MIN) || asDouble > static_cast<double>(INT32_MAX)) {
        Fault("is " + Shown() + ", out of the range of a 32-bit whole number");
        return false;
    }
    if (auto why = limits.Violation(asDouble)) {
        Fault("is " + Shown() + ", " + *why);
        return false;
    }
    out = static_cast<int>(asDouble);
    return true;
}

bool ConfigNode::Float(float& out, const NumberLimits& limits) const {
    if (!Expect(value_ && value_->is_number(), "a number")) return false;
    const double v = value_->get<double>();
    // Tested as a double, before narrowing: 1e39 is a fine double but too large for a float.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) {
        Fault("is " + Shown() + ", out of the range of a single-precision number");
        return false;
    }
    if (auto why = limits.Violation(v)) {
        Fault("is " + Shown() + ", " + *why);
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Only the JSON words count; 0, 1 and "true" in quotes are refused.
bool ConfigNode::Bool(bool& out) const {
    if (!Expect(value_ && value_->is_boolean(), "true or false")) return false;
    out = value_->get<bool>();
    return true;
}

// An empty text passes only under TextRule::Any. As in the other reads, `out` stays untouched on a
// fault.
bool ConfigNode::Text(std::string& out, TextRule rule) const {
    if (!Expect(value_ && value_->is_string(), "text")) return false;
    const std::string s = value_->get<std::string>();
    if (rule != TextRule::Any && s.empty()) {
        Fault("is empty, must be a name");
        return false;
    }
    if (rule == TextRule::AssetName) {
        // Explicit ASCII ranges keep the test independent of the locale: "Level_01" passes, while
        // "a/b", "a.b" and accented letters don't.
        const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!plain) {
            Fault("is " + Shown() + ", must be a plain asset name (letters, digits, '_' and '-')");
            return false;
        }
    }
    out = s;
    return true;
}

}  // namespace game
