// Paths of the configuration files.
#include "game/config/ConfigPaths.h"

#include <filesystem>

namespace game {

// With no map file given, steps up from the directory in text alone, without touching the disk:
// "assets/config" yields "assets/scenes/WorldMap.json". An empty directory counts as ".", which
// yields "../scenes/WorldMap.json".
ConfigPaths::ConfigPaths(std::string configDir, std::string worldMapFile)
    : configDir_(std::move(configDir)), worldMap_(std::move(worldMapFile)) {
    if (worldMap_.empty()) {
        std::filesystem::path p = std::filesystem::path(configDir_.empty() ? "." : configDir_) / ".." / "scenes" /
                                  "WorldMap.json";
        worldMap_ = p.lexically_normal().generic_string();
    }
}

std::string ConfigPaths::File(std::string_view fileName) const {
    return (std::filesystem::path(configDir_) / fileName).generic_string();
}

std::string ConfigPaths::LevelAsset(std::string_view kind, std::string_view name) const {
    // The extension is joined to the name before the path is built, because operator/ would make
    // ".json" a path component of its own.
    return (std::filesystem::path(configDir_) / kind / (std::string(name) + ".json")).generic_string();
}

}  // namespace game
