// The enemy side of the battle: the level's waves and boss, and the start of every fight. With
// counter c the fight is wave c's groups, or the boss alone when wave c is flagged
// hasBossBeforeThisWave and the boss is not yet eliminated.
//
// Until the monsters themselves exist, a fight has no one in it: it ends kEmptyFightDuration
// seconds after it starts, as a fight ends that long after its last monster dies. A regular wave
// that is not the last then brings the puzzle panel back up; the boss counts as eliminated; the
// last wave leaves the field quiet (its victory is the battle loop's).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/config/EnemyWaveData.h"

namespace game {

class GameManager;

class EnemyManager : public engine::ComponentOf<EnemyManager> {
public:
    static constexpr float kEmptyFightDuration = 2.5f;

    const EnemyWaveData* waveData = nullptr;
    std::string bossTemplate;
    GameManager* gameManager = nullptr;

    EnemyManager();
    EnemyManager(const EnemyManager& o);

    void Init(const EnemyWaveData* waves, const std::string& boss, GameManager* manager);
    int GetEnemyWaveCount() const { return waveData ? static_cast<int>(waveData->waves.size()) : 0; }
    int GetBossWaveCounter() const { return waveData ? waveData->GetBossWaveCounter() : 0; }
    // Starts the fight of the current wave counter (read before the end of turn advances it).
    void StartEnemySpawning();
    bool IsFighting() const { return fighting_; }

private:
    void EndEmptyFight();
    bool fighting_ = false;
};

}  // namespace game
