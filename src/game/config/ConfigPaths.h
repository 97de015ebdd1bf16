// Where each configuration file lives, as the paths that fault messages show: the assets of the
// whole game directly in the configuration directory, each level's own assets in a folder per
// kind ("EnemyWaveData/Level01.json"), and the world map's country list beside it in the scenes.
#pragma once

#include <string>
#include <string_view>

namespace game {

class ConfigPaths {
public:
    // `worldMapFile` empty: "scenes/WorldMap.json" beside the configuration directory.
    explicit ConfigPaths(std::string configDir, std::string worldMapFile = {});

    const std::string& ConfigDir() const { return configDir_; }
    const std::string& WorldMap() const { return worldMap_; }
    // A file of the configuration directory: File("LevelData.json").
    std::string File(std::string_view fileName) const;
    // A per-level asset: LevelAsset("CardData", "Level01") is ".../CardData/Level01.json".
    std::string LevelAsset(std::string_view kind, std::string_view name) const;

private:
    std::string configDir_;
    std::string worldMap_;
};

}  // namespace game
