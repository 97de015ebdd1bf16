/*
 * Answers which pool serves a given key, and wakes the monster pools that the level's wave data
 * names. Init must have set the game manager before the pools are enabled, else nothing is
 * switched on.
 */
#include "game/combat/PoolManager.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/battle/LevelManager.h"

namespace game {

// Does the work of Find by hand, since a die entry's key is `diceNumber`, not `type`.
ObjectPool* PoolManager::GetDicePool(int diceNumber) const {
    for (const DicePoolItem& item : dicePools)
        if (item.diceNumber == diceNumber) return item.pool.Get();
    return dicePools.empty() ? nullptr : dicePools.front().pool.Get();
}

void PoolManager::EnableEnemyPools() {
    if (!gameManager || !gameManager->GetLevelManager()) return;
    const EnemyWaveData* waves = gameManager->GetLevelManager()->GetWaveData();
    if (!waves) return;
    for (const EnemyMonsterPoolItem& item : enemyPools) {
        const auto& kinds = waves->enemyTypes;
        if (item.pool && std::find(kinds.begin(), kinds.end(), item.type) != kinds.end())
            item.pool->gameObject().SetActive(true);
    }
}

// In a cloned scene the handles must lead to the cloned pools, so each list that holds pools needs
// its line here.
void PoolManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(worldCardPool);
    for (auto& i : projectilePools) map.Remap(i.pool);
    for (auto& i : enemyPools) map.Remap(i.pool);
    for (auto& i : dicePools) map.Remap(i.pool);
}

}  // namespace game
