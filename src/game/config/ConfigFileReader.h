// Reads one configuration file and parses its JSON. A missing or unreadable file, or text that is
// not JSON, becomes one fault (broken JSON with its line and column) instead of a document.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/config/ConfigFaults.h"

namespace game {

class ConfigFileReader {
public:
    using Json = nlohmann::ordered_json;

    // Deeper nesting of lists and objects is refused as broken.
    static constexpr int MaxNesting = 64;

    // The document, or nothing with the fault added to `faults`.
    static std::optional<Json> Read(const std::string& path, ConfigFaults& faults);
    // Parses `text` as the contents of `path` (which only names it in messages).
    static std::optional<Json> Parse(const std::string& path, const std::string& text, ConfigFaults& faults);
};

}  // namespace game
