// Reading typed values out of a data file's JSON.
#include "engine/data/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/FloatText.h"

namespace engine {

// The name is recorded even when the field is absent, so asking for it is enough to keep
// ReportUnknown quiet about it.
template <class J>
BasicJsonNode<J> BasicJsonNode<J>::Fields::operator[](std::string_view name) {
    known_.emplace_back(name);
    return object_.Member(name);
}

// Goes through operator[] so that the name is marked known as well; only the returned node is
// optional.
template <class J>
BasicJsonNode<J> BasicJsonNode<J>::Fields::Optional(std::string_view name) {
    BasicJsonNode node = (*this)[name];
    node.optional_ = true;
    return node;
}

// A missing field, or a node that is no object, yields a node without a value that still has its
// full path, so a later fault can name the place. Under the path "waves[1]", the field "delay"
// becomes "waves[1].delay"; at the root there is no leading dot.
template <class J>
BasicJsonNode<J> BasicJsonNode<J>::Member(std::string_view name) const {
    std::string path = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    const Json* value = nullptr;
    if (value_ && value_->is_object()) {
        auto it = value_->find(std::string(name));
        if (it != value_->end()) value = &*it;
    }
    return BasicJsonNode(value, std::move(path), file_, *faults_);
}

// Call this only after all fields have been asked for, or those still to come are reported as
// unknown. It uses value_ unchecked, relying on Object having made sure that the node holds an
// object.
template <class J>
void BasicJsonNode<J>::Fields::ReportUnknown() const {
    if (allowUnknown_) return;
    for (auto it = object_.value_->begin(); it != object_.value_->end(); ++it) {
        if (std::find(known_.begin(), known_.end(), it.key()) != known_.end()) continue;
        const std::string path = object_.path_.empty() ? it.key() : object_.path_ + "." + it.key();
        object_.faults_->Add(object_.file_, path, "unknown field");
    }
}

// The bounds are checked here because indexing a const JSON array past its end is undefined; such
// an index gives a node without a value.
template <class J>
BasicJsonNode<J> BasicJsonNode<J>::Element(std::size_t index) const {
    const Json* value = value_ && value_->is_array() && index < value_->size() ? &(*value_)[index] : nullptr;
    return BasicJsonNode(value, path_ + "[" + std::to_string(index) + "]", file_, *faults_);
}

// Callers join the presence and type tests into one condition, and the message is chosen here by
// whether there is a value at all.
template <class J>
bool BasicJsonNode<J>::Expect(bool ok, std::string_view mustBe) const {
    if (ok) return true;
    Fault(value_ ? "is " + Shown() + ", must be " + std::string(mustBe) : std::string("is missing"));
    return false;
}

template <class J>
std::string BasicJsonNode<J>::Shown() const {
    if (!value_) return "nothing";
    // Lists and objects by their kind: they may be large or deeply nested.
    if (value_->is_array()) return "a list";
    if (value_->is_object()) return "an object";
    // The replace handler matters: by default dump throws on invalid UTF-8, and building a message
    // must not throw.
    std::string s = value_->dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t limit = 40;
    if (s.size() > limit) {
        // Leaves room for the three dots, so the result is at most 40 bytes.
        std::size_t cut = limit - 3;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        s = s.substr(0, cut) + "...";
    }
    return s;
}

template <class J>
std::string BasicJsonNode<J>::WithArticle(std::string_view word) {
    const bool vowel = !word.empty() && std::string_view("AEIOUaeiou").find(word.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(word);
}

// Checks type, wholeness, the 32-bit range and then the caller's limits, stopping at the first
// fault, so out changes only when all pass.
template <class J>
bool BasicJsonNode<J>::Int(int& out, const NumberLimits& limits) const {
    if (Absent()) return true;
    if (!Expect(value_ && value_->is_number(), "a whole number")) return false;
    double asDouble = 0;
    bool whole = true;
    if (value_->is_number_unsigned()) {
        const auto u = value_->template get<std::uint64_t>();
        // 1e300 merely marks the value as too large, so that the range check below refuses it.
        asDouble = u > static_cast<std::uint64_t>(INT32_MAX) ? 1e300 : static_cast<double>(u);
    } else if (value_->is_number_integer()) {
        asDouble = static_cast<double>(value_->template get<std::int64_t>());
    } else {
        asDouble = value_->template get<double>();
        // A number written as 3.0 is accepted as 3, while 3.5 is refused. The finiteness test is
        // needed because an infinity equals its own floor.
        whole = std::isfinite(asDouble) && std::floor(asDouble) == asDouble;
    }
    if (!whole) {
        Fault("is " + Shown() + ", must be a whole number");
        return false;
    }
    // This has to precede the cast to int, which is undefined for a double outside the range.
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

// Converts into a local first, so out keeps its value when a limit is broken. The limits are given
// the double as read, not the rounded float: 0.1 becomes slightly more than 0.1 as a float.
template <class J>
bool BasicJsonNode<J>::Float(float& out, const NumberLimits& limits) const {
    if (Absent()) return true;
    if (!Expect(value_ && value_->is_number(), "a number")) return false;
    const double v = value_->template get<double>();
    float f = 0.0f;
    if (!NearestFloat(v, f)) {
        Fault("is " + Shown() + ", out of the range of a single-precision number");
        return false;
    }
    if (auto why = limits.Violation(v)) {
        Fault("is " + Shown() + ", " + *why);
        return false;
    }
    out = f;
    return true;
}

// Only JSON true and false count; 0, 1 and "true" are faults.
template <class J>
bool BasicJsonNode<J>::Bool(bool& out) const {
    if (Absent()) return true;
    if (!Expect(value_ && value_->is_boolean(), "true or false")) return false;
    out = value_->template get<bool>();
    return true;
}

template <class J>
bool BasicJsonNode<J>::Text(std::string& out, TextRule rule) const {
    if (Absent()) return true;
    if (!Expect(value_ && value_->is_string(), "text")) return false;
    const std::string s = value_->template get<std::string>();
    // Asset names need this check as well, since all_of below is true for an empty string.
    if (rule != TextRule::Any && s.empty()) {
        Fault("is empty, must be a name");
        return false;
    }
    if (rule == TextRule::AssetName) {
        // Dots and slashes fail this test, so a name such as "../a" cannot lead to another folder.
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

// The member bodies above are visible only in this source file, so both JSON kinds are
// instantiated here to match the extern declarations in the header. A further kind needs its own
// line in both places.
template class BasicJsonNode<nlohmann::json>;
template class BasicJsonNode<nlohmann::ordered_json>;

}  // namespace engine
