// The levels, indexed by the level index: each names its waves, its boss, and the cards and dice
// of its puzzle turns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/CardData.h"
#include "game/config/DiceData.h"
#include "game/config/EnemyWaveData.h"

namespace game {

struct LevelData {
    struct InnerLevelData {
        std::shared_ptr<const EnemyWaveData> waveData;
        // The name of the boss template; one copy is made for the boss fight.
        std::string bossTemplate;
        std::shared_ptr<const CardData> cardData;
        std::shared_ptr<const DiceData> diceData;
    };

    std::vector<InnerLevelData> levels;
};

}  // namespace game
