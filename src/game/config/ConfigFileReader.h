// Reads one configuration file and parses its JSON. A missing or unreadable file, a folder, or text
// that is not JSON (or holds a NUL byte, nests too deep or gives a key twice) becomes one fault
// (broken JSON with its line and column) instead of a document.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/data/DataFaults.h"
#include "engine/data/JsonDepth.h"
#include "engine/data/JsonNode.h"

namespace game {

// A value of a configuration document; its objects keep the file's order, so that faults (unknown
// fields) are reported in the order of the file.
using ConfigNode = engine::OrderedJsonNode;

class ConfigFileReader {
public:
    using Json = nlohmann::ordered_json;

    // Deeper nesting of lists and objects is refused as broken.
    static constexpr int MaxNesting = engine::kMaxJsonNesting;

    // The document, or nothing with the fault added to `faults`.
    static std::optional<Json> Read(const std::string& path, engine::DataFaults& faults);
    // Parses `text` as the contents of `path` (which only names it in messages).
    static std::optional<Json> Parse(const std::string& path, const std::string& text, engine::DataFaults& faults);
};

}  // namespace game
