// Where the battle stands: the wave counter, whether this fight is the boss fight, whether the
// boss has been eliminated, the reward paid when a fight ends, the wave panel, and the checkpoint
// saved at the boss's death. The counter is loaded when the battle scene starts (0 for a new
// battle) and advanced at every end of turn but the boss fight's.
//
// The checkpoint is written so that a kill of the process at any moment leaves either the new
// checkpoint or none: "GameContinues" is cleared first (a checkpoint stored earlier in this battle
// is withdrawn while the files are rewritten), then the army and dice store files are replaced, and
// the money, the wave counter, the boss state and "GameContinues" = 1 are stored last, in one write
// of the preference store. If a file cannot be written the checkpoint is not stored at all. The
// money stored holds the boss fight's reward, which the display pays only when the panel comes up:
// a battle continued from the checkpoint ends with the money of one played through. A checkpoint
// stored shows the tutorial's checkpoint lesson.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/EnemyWaveData.h"

namespace game {

class GameManager;
class WaveView;

class WaveManager : public engine::ComponentOf<WaveManager> {
public:
    engine::Handle<WaveView> waveView;  // configured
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
    // Not advanced for the boss fight; the wave panel is set for the fight that has started.
    void IncrementWaveCounter(int totalWaveCount);
    void SetIsBossEliminated(bool eliminated);
    // Pays the reward of the counter's wave entry into the money shown (not yet stored).
    void SetWaveMoney();
    void SetWavePanel(bool isOpened);
    // Stores "WaveCounter" and "IsBossEliminated" as 0; the fields stay as they are.
    void ResetWaveCounter();
    // The checkpoint at the boss's death (see above); "checkpoint_saved" goes to the trace.
    void SaveWave();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The counter's wave entry, or null beyond the level's waves.
    const EnemyWaveData::WaveInfo* CurrentWave() const;
};

}  // namespace game
