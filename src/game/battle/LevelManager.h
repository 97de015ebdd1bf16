// Picks the current level's records (waves, boss, cards, dice) from the level index that the
// battle state carries across scenes. Every read goes to the list again; nothing is cached.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/config/LevelData.h"
#include "game/config/WorldMapData.h"

namespace game {

class LevelManager : public engine::ComponentOf<LevelManager> {
public:
    const LevelData* levelData = nullptr;  // configured
    const WorldMapData* worldMap = nullptr;  // configured: the countries the levels conquer, in order
    int currentLevelIndex = 0;

    // Takes the level index from BattleManager.
    void InitLevel();
    const EnemyWaveData* GetWaveData() const;
    // The boss template's name.
    const std::string& GetEnemyBoss() const;
    const CardData* GetCardData() const;
    const DiceData* GetDiceData() const;

private:
    const LevelData::InnerLevelData* Level() const;
};

}  // namespace game
