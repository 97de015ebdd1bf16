// One level's waves: the monster kinds it uses and, per wave, the boss flag, the reward and the
// spawn groups. Read by the wave counter.
#pragma once

#include <vector>

#include "game/config/EnemyMonsterType.h"

namespace game {

struct EnemyWaveData {
    // One spawn group: `enemyNumber` monsters of `enemyType` at once, `waitingTime` seconds after
    // the previous group (or after the start of the fight for the first group).
    struct WaveEnemyInfo {
        float waitingTime = 0.0f;
        int enemyNumber = 0;
        EnemyMonsterType enemyType = EnemyMonsterType::Monster01_Small;
    };

    struct WaveInfo {
        // The boss fight comes before this wave's own fight (only the first flagged wave counts).
        bool hasBossBeforeThisWave = false;
        // Paid when the puzzle panel comes up while the wave counter is this wave's index.
        float rewardMoneyAmount = 0.0f;
        std::vector<WaveEnemyInfo> waveEnemies;
    };

    // The kinds whose monster pools are filled at battle start.
    std::vector<EnemyMonsterType> enemyTypes;
    // Fought in list order; the level's wave count is the length of this list.
    std::vector<WaveInfo> waves;

    // The index of the first wave flagged `hasBossBeforeThisWave`; 0 when none is (so a level
    // without a boss reads like one whose boss comes before its first wave).
    int GetBossWaveCounter() const;
    // Some wave is flagged: the level has a boss fight.
    bool HasBoss() const;
    // The puzzle turns a battle of this level has: one per wave, plus one for the boss fight.
    // Turn indexes run from 0 to this minus 1.
    int GetTurnCount() const;
};

}  // namespace game
