// Reading and parsing configuration files.
#include "game/config/ConfigFileReader.h"

#include "engine/data/JsonText.h"

namespace game {

// The path both opens the file and names it in the faults.
std::optional<ConfigFileReader::Json> ConfigFileReader::Read(const std::string& path, engine::DataFaults& faults) {
    return engine::ReadJsonFile<Json>(path, faults, MaxNesting);
}

// ParseJsonText takes the text before the path, the reverse of this method; both are strings, so a
// swap would still compile.
std::optional<ConfigFileReader::Json> ConfigFileReader::Parse(const std::string& path, const std::string& text,
                                                               engine::DataFaults& faults) {
    return engine::ParseJsonText<Json>(text, path, faults, MaxNesting);
}

}  // namespace game
