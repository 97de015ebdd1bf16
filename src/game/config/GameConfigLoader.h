// Loads every configuration asset of the game from its directory, checks everything that play
// will index and every number against its range (ConfigRanges), and yields either the whole
// configuration or the list of faults found (all of them, not just the first). The game's start
// and `--check-config` load through it alike. Nothing in a broken file makes it crash or throw.
//
// Layout of the configuration directory:
//   LevelData.json                      {"cardPlaces": n, "levels": [{waveData, bossTemplate, cardData, diceData}]}
//   SoldierData.json, UpgradeData.json, TutorialMessageData.json (the battle's texts),
//   MainMenuTutorialMessageData.json    (the main menu's texts)
//   EnemyWaveData/<name>.json, CardData/<name>.json, DiceData/<name>.json   named by the levels
// and, beside the directory, scenes/WorldMap.json with the countries that the levels must cover.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/config/ConfigValidator.h"
#include "game/config/GameConfig.h"

namespace game {

class GameConfigLoader {
public:
    // The template kinds that `templateExists` is asked about.
    static constexpr std::string_view BossTemplateKind = "boss";
    static constexpr std::string_view SoldierTemplateKind = "soldier";

    // The templates, sprites and battle layout that the configuration is checked against (see
    // ConfigLookups), and where the world map is.
    struct Options : ConfigLookups {
        // Empty: "../scenes/WorldMap.json" from the configuration directory.
        std::string worldMapFile;
    };

    struct Result {
        // Set only when there is no fault.
        std::optional<GameConfig> config;
        // One message per fault: "<file>: <path>: <what is wrong>".
        std::vector<std::string> faults;

        bool Ok() const { return config.has_value(); }
    };

    static Result Load(const std::string& configDir, const Options& options = {});
};

// GameConfigLoader::Load.
inline GameConfigLoader::Result LoadGameConfig(const std::string& configDir,
                                               const GameConfigLoader::Options& options = {}) {
    return GameConfigLoader::Load(configDir, options);
}

}  // namespace game
