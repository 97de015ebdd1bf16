// The cards of each puzzle turn of a level, read by the turn index. The i-th card of a turn goes
// to the i-th card place of the puzzle panel.
#pragma once

#include <vector>

#include "game/config/SoldierType.h"

namespace game {

struct CardData {
    struct CardInfo {
        SoldierType soldierType = SoldierType::Archer;
        // The card's dealing position; must equal the entry's position in its turn's list.
        int cardIndex = 0;
        int dice_1_Number = 0;
        // An exact slot takes only a die of exactly its number; a plain slot takes a die of at
        // least its number at once, and a smaller die as a part payment.
        bool is_dice_1_special = false;
        int dice_2_Number = 0;
        bool is_dice_2_special = false;

        // 2 when both slots ask for a number (both non-zero), else 1: only the first slot is shown.
        int GetNumberOfDiceSlots() const;
    };

    struct CardWaveInfo {
        std::vector<CardInfo> cardInfos;

        // The first entry whose `cardIndex` equals the argument, or null when none does.
        const CardInfo* GetCardInfo(int cardIndex) const;
    };

    std::vector<CardWaveInfo> cards;
};

}  // namespace game
