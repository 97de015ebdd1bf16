// Where the battle stands: the wave counter, whether this fight is the boss fight, whether the
// boss has been eliminated, and the reward paid when a fight ends. The counter is loaded when the
// battle scene starts (0 for a new battle) and advanced at every end of turn but the boss fight's.
// (The wave panel and the checkpoint save join with the battle loop.)
#pragma once

#include "engine/core/Component.h"

namespace game {

class GameManager;

class WaveManager : public engine::ComponentOf<WaveManager> {
public:
    int currentWaveCounter = 0;
    bool isBossWave = false;
    bool isBossEliminated = false;
    GameManager* gameManager = nullptr;

    // Loads "WaveCounter" and "IsBossEliminated"; a boss state stored for a counter before the
    // level's boss wave is left over from an earlier battle and cleared.
    void Init(GameManager* manager);
    int GetCurrentWaveCounter() const { return currentWaveCounter; }
    bool IsBossEliminated() const { return isBossEliminated; }
    bool IsLastWave(int totalWavesCount) const { return currentWaveCounter == totalWavesCount; }
    void SetIsBossWave(bool bossWave) { isBossWave = bossWave; }
    bool IsBossWave() const { return isBossWave; }
    // Not advanced for the boss fight.
    void IncrementWaveCounter(int totalWaveCount);
    void SetIsBossEliminated(bool eliminated);
    // Pays the reward of the counter's wave entry into the money shown (not yet stored).
    void SetWaveMoney();
    void SetWavePanel(bool isOpened);
    void ResetWaveCounter();
    // The checkpoint at the boss's death. (Its save joins with the battle loop; for now it saves
    // nothing.)
    void SaveWave() {}
};

}  // namespace game
