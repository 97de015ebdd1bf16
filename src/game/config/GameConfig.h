// Every configuration asset of the game, loaded and checked together (LoadGameConfig). The levels
// share their waves, cards and dice with the per-name tables below, so one asset that several
// levels name is loaded once. Read-only once loaded.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/config/CardData.h"
#include "game/config/DiceData.h"
#include "game/config/EnemyWaveData.h"
#include "game/config/LevelData.h"
#include "game/config/SoldierData.h"
#include "game/config/TutorialMessageData.h"
#include "game/config/UpgradeData.h"
#include "game/config/WorldMapData.h"

namespace game {

struct GameConfig {
    LevelData levelData;
    // The card places of the puzzle panel; no turn deals more cards than this.
    int cardPlaces = 0;
    SoldierData soldierData;
    UpgradeData upgradeData;
    // The battle scene's tutorial texts and the main menu's; each scene asks by its own indexes.
    TutorialMessageData tutorialMessageData;
    TutorialMessageData mainMenuTutorialMessageData;
    WorldMapData worldMap;

    // The per-level assets by the name the levels use ("Level01").
    std::map<std::string, std::shared_ptr<const EnemyWaveData>> enemyWaveData;
    std::map<std::string, std::shared_ptr<const CardData>> cardData;
    std::map<std::string, std::shared_ptr<const DiceData>> diceData;
};

}  // namespace game
