// Reading and writing the members of one save-file record line.
#include "game/persistence/SaveLine.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/data/FloatText.h"
#include "engine/data/JsonText.h"

namespace game {

using engine::json::Record;

// The text is parsed once here and the reads work on object_. Nothing is thrown for a bad line:
// object_ is left empty, the reads then give 0 and Has() gives false.
SaveLine::SaveLine(const std::string& text, std::string_view fileName, int lineNumber)
    : text_(text), fileName_(fileName), lineNumber_(lineNumber) {
    if (!fileName_.empty() && fileName_.front() == '/') fileName_.erase(0, 1);
    // A damaged line may be anything: nested deep, with a NUL byte or a key given twice.
    engine::JsonTextFault fault;
    object_ = engine::ParseJsonText<Record>(text, fault);
    if (!object_) {
        Fail("not a JSON object (" + fault.Described(text) + ")");
    } else if (!object_->is_object()) {
        // Text such as "42" or "[1,2]" parses well but has no members, so it is dropped to let the
        // reads take a filled object_ for an object.
        object_.reset();
        Fail("not a JSON object");
    }
}

// The first fault wins, since later ones may only follow from it.
void SaveLine::Fail(std::string reason) {
    if (fault_.empty()) fault_ = std::move(reason);
}

// The pointer leads into the parsed object and is null after a fault. `path` serves the message
// alone: "spot." with "x" is reported as "spot.x".
const Record* SaveLine::Member(const Record& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) {
        Fail("member \"" + path + name + "\" is missing");
        return nullptr;
    }
    return &*it;
}

bool SaveLine::Has(const char* member) const { return object_ && object_->contains(member); }

// Unsigned values are tested first because is_number_integer() is true for them as well:
// 18446744073709551615 read as a signed 64-bit value would turn into -1 and seem to fit. So
// 2147483647 and -2147483648 pass, while 2147483648 and 3.5 are refused.
int SaveLine::Int(const char* member) {
    if (!object_) return 0;
    const Record* v = Member(*object_, "", member);
    if (!v) return 0;
    bool fits = false;
    if (v->is_number_unsigned()) {
        fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (v->is_number_integer()) {
        auto n = v->get<std::int64_t>();
        fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (!fits) {
        Fail("member \"" + std::string(member) + "\" is not a 32-bit whole number");
        return 0;
    }
    return static_cast<int>(v->get<std::int64_t>());
}

float SaveLine::FloatIn(const Record& object, const std::string& path, const char* name) {
    const Record* v = Member(object, path, name);
    if (!v) return 0.0f;
    // Read as a double and rounded to the nearest float, refused when that is infinite: the largest
    // float's own text lies just above it as a double.
    float f = 0.0f;
    // A number such as 1e39 is refused here because no finite float is near it; a whole number
    // such as 100 is accepted, which FloatValue relies on.
    if (!v->is_number() || !engine::NearestFloat(v->get<double>(), f)) {
        Fail("member \"" + path + name + "\" is not a single-precision number");
        return 0.0f;
    }
    return f;
}

float SaveLine::Float(const char* member) { return object_ ? FloatIn(*object_, "", member) : 0.0f; }

float SaveLine::Float(const char* member, const engine::NumberLimits& range) {
    // The range is checked only if nothing has failed before or during this read, so the 0 that
    // stands for an unread member is not judged as a value. After an earlier fault the value comes
    // back unchecked, so callers must ask IsValid() before using it.
    const bool readSoFar = fault_.empty();
    const float value = Float(member);
    if (!readSoFar || !fault_.empty()) return value;
    if (auto why = range.Violation(value)) {
        Fail("member \"" + std::string(member) + "\" is " + engine::FloatText(value) + ", " + *why);
        return 0.0f;
    }
    return value;
}

// All three coordinates are read even if one fails, in the order x, y, z, so the first bad one is
// the one named.
engine::Vec3 SaveLine::Position(const char* member) {
    if (!object_) return {};
    const Record* v = Member(*object_, "", member);
    if (!v) return {};
    if (!v->is_object()) {
        Fail("member \"" + std::string(member) + "\" is not a position object");
        return {};
    }
    std::string path = std::string(member) + ".";
    float x = FloatIn(*v, path, "x");
    float y = FloatIn(*v, path, "y");
    float z = FloatIn(*v, path, "z");
    return {x, y, z};
}

// Ask after the last read: a later fault turns an earlier true into false.
bool SaveLine::IsValid() {
    if (fault_.empty()) return true;
    if (!reported_) {
        // Set before the runtime is looked up, so a line refused while no runtime exists is not
        // reported by a later call either.
        reported_ = true;
        if (auto* rt = engine::Runtime::CurrentOrNull()) {
            engine::Trace::Fields f;
            f["file"] = fileName_;
            if (lineNumber_ > 0)
                f["line"] = lineNumber_;
            else
                f["line"] = text_;
            f["reason"] = fault_;
            rt->trace().Emit("save_line_skipped", f);
        }
    }
    return false;
}

// The limit 9.0e18 lies below 2^63 (about 9.22e18), so the cast cannot overflow. Thus 2.0 is
// stored as 2, while 0.1 and whole values beyond the limit go through json::Float.
Record SaveLine::FloatValue(float value) {
    // Whole values within the range of a 64-bit integer are exact there; others keep their decimals.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18f)
        return static_cast<std::int64_t>(value);
    return engine::json::Float(value);
}

// The counterpart of Position(): (1.5, 0, -2) is stored as {"x":1.5,"y":0,"z":-2}, and the whole
// coordinates read back as floats.
Record SaveLine::PositionValue(engine::Vec3 p) {
    Record r = Record::object();
    r["x"] = FloatValue(p.x);
    r["y"] = FloatValue(p.y);
    r["z"] = FloatValue(p.z);
    return r;
}

}  // namespace game
