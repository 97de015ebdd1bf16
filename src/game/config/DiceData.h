// The scripted dice of each puzzle turn of a level, read by the turn index: the two dice of the
// roll button's one roll, and the two dice of each special roll in order.
#pragma once

#include <vector>

namespace game {

struct DiceData {
    // The face values of the two dice of one roll, in the order they are spawned.
    struct DiceInfo {
        int dice_1_Number = 0;
        int dice_2_Number = 0;
    };

    struct DiceWaveInfo {
        DiceInfo standartDiceInfo;
        // The n-th special roll of the turn yields entry n; an empty list locks the special slot
        // for the whole turn.
        std::vector<DiceInfo> diceInfos;
    };

    std::vector<DiceWaveInfo> dices;
};

}  // namespace game
