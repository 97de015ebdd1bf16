// The lookups on a level's waves.
#include "game/config/EnemyWaveData.h"

#include <algorithm>

namespace game {

// Since 0 also means that the first wave is flagged, only HasBoss tells the two cases apart.
int EnemyWaveData::GetBossWaveCounter() const {
    for (std::size_t i = 0; i < waves.size(); ++i)
        if (waves[i].hasBossBeforeThisWave) return static_cast<int>(i);
    return 0;
}

bool EnemyWaveData::HasBoss() const {
    return std::any_of(waves.begin(), waves.end(), [](const WaveInfo& w) { return w.hasBossBeforeThisWave; });
}

// Five waves with two of them flagged give 5 + 1 = 6 turns; an empty list gives 0.
int EnemyWaveData::GetTurnCount() const { return static_cast<int>(waves.size()) + (HasBoss() ? 1 : 0); }

}  // namespace game
