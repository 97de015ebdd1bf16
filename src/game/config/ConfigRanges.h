// The allowed range of every count, time, speed and amount of the configuration, in one table. The
// readers refuse a value outside its range with the file, the place in it and the range, at the
// configuration check and at the game's start alike, so that no configuration that passes can hang
// the game (a wait of 1e30 seconds), flood it (a million monsters at once, thousands of sounds a
// frame) or overflow what it saves (stats that grow to infinity). The ranges are generous, far
// beyond every shipped value (shown on the right), so that retuning the levels never meets them, and
// far below what breaks play. What must fit another file or the scenes (the cards of a turn and the
// puzzle panel's places, the stats a soldier reaches with every upgrade) is checked by
// ConfigValidator against the same table; saved soldier stats are read against it too.
#pragma once

#include <cstddef>

#include "engine/data/NumberLimits.h"

namespace game {

struct ConfigRanges {
    using Limits = engine::NumberLimits;

    // How many entries a list may have.
    struct Count {
        std::size_t min = 0;
        std::size_t max = 0;
    };

    // The shipped values are on the right.
    // clang-format off
    // LevelData.json                                                        shipped
    static constexpr Count kLevels{1, 100};                               // 10
    static constexpr Limits kCardPlaces = Limits::Between(1, 12);         // 6

    // EnemyWaveData/<name>.json
    static constexpr Count kEnemyTypes{0, 100};                           // 1 to 5
    static constexpr Count kWaves{1, 50};                                 // up to 10
    static constexpr Count kWaveGroups{1, 50};                            // up to 4
    static constexpr Limits kRewardMoney = Limits::Between(0, 100000);    // 20 to 305
    // Seconds after the previous group.
    static constexpr Limits kWaitingTime = Limits::Between(0, 120);       // 1 to 7
    static constexpr Limits kGroupMonsters = Limits::Between(1, 100);     // 1 to 10
    // All the monsters of one wave together.
    static constexpr Limits kWaveMonsters = Limits::Between(1, 300);      // up to 28

    // CardData/<name>.json and DiceData/<name>.json: one entry per puzzle turn.
    static constexpr Count kTurns{0, 100};                                // up to 11
    // A slot's number: 0 is no slot (a one-slot card), else the die it asks for.
    static constexpr Limits kSlotNumber = Limits::Between(0, 6);
    static constexpr Limits kDieNumber = Limits::Between(1, 6);
    // The special rolls of one turn.
    static constexpr Count kSpecialRolls{0, 20};                          // up to 3

    // SoldierData.json: a soldier kind's stats, from the start and with every upgrade bought (and
    // so every stat of the saved upgrade file).
    static constexpr Limits kHealth = Limits::Above(0).UpTo(100000);      // 70 to 360
    static constexpr Limits kArmour = Limits::Between(0, 10000);          // 5 to 60
    static constexpr Limits kDamage = Limits::Between(0, 10000);          // 10 to 60
    // It scales the attack animations: 0 would stop them, 1e-30 a fight would never end, and 1e30
    // would play thousands of blows and sounds a frame.
    static constexpr Limits kAttackSpeed = Limits::Between(0.1, 10);      // 0.5 to 1.5

    // UpgradeData.json
    static constexpr Count kUpgrades{0, 100};                             // 20
    static constexpr Limits kUpgradeAmount = Limits::Above(0).UpTo(1000); // 0.05 to 30
    static constexpr Limits kUpgradePrice = Limits::Between(0, 1000000);  // 40 to 1280

    // TutorialMessageData.json and MainMenuTutorialMessageData.json
    static constexpr Count kMessages{0, 100};                             // 9 and 3
    // clang-format on
};

}  // namespace game
