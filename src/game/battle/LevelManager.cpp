/*
 * Turns the battle's level index into that level's records, with every getter going through one
 * range-checked lookup. An index outside the list yields null, or an empty boss name.
 */
#include "game/battle/LevelManager.h"

#include "game/flow/BattleManager.h"

namespace game {

void LevelManager::InitLevel() {
    // Without a BattleManager the index keeps its present value.
    if (BattleManager::Instance) currentLevelIndex = BattleManager::Instance->GetCurrentLevelIndex();
}

// The world map keeps the index within the levels; the configuration check makes sure of it.
const LevelData::InnerLevelData* LevelManager::Level() const {
    // With three levels, 0 to 2 pass and 3 gives null.
    if (!levelData || currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levelData->levels.size()))
        return nullptr;
    return &levelData->levels[static_cast<size_t>(currentLevelIndex)];
}

const EnemyWaveData* LevelManager::GetWaveData() const { return Level() ? Level()->waveData.get() : nullptr; }
const CardData* LevelManager::GetCardData() const { return Level() ? Level()->cardData.get() : nullptr; }
const DiceData* LevelManager::GetDiceData() const { return Level() ? Level()->diceData.get() : nullptr; }

const std::string& LevelManager::GetEnemyBoss() const {
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string none;
    return Level() ? Level()->bossTemplate : none;
}

}  // namespace game
