// Helpers for plain records stored as one compact JSON object per line, members in field order.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/data/FloatText.h"

namespace engine::json {

using Record = nlohmann::ordered_json;

// A single-precision value as the double of its shortest decimal text, so it is written as
// 0.1 rather than 0.10000000149011612 and reads back as the same float.
inline double Float(float f) {
    return std::strtod(FloatText(f).c_str(), nullptr);
}

// One line of compact JSON; text that is not UTF-8 is written with U+FFFD in place of its bad bytes
// (a damaged line never stops a save or a report).
inline std::string Compact(const Record& r) { return r.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

// The parsed object, or nothing when the line is not one JSON object.
inline std::optional<Record> ParseObject(const std::string& line) {
    Record r = Record::parse(line, nullptr, false);
    if (r.is_discarded() || !r.is_object()) return std::nullopt;
    return r;
}

}  // namespace engine::json
