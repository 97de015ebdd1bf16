// The lookups on a level's cards.
#include "game/config/CardData.h"

namespace game {

int CardData::CardInfo::GetNumberOfDiceSlots() const { return dice_1_Number != 0 && dice_2_Number != 0 ? 2 : 1; }

const CardData::CardInfo* CardData::CardWaveInfo::GetCardInfo(int cardIndex) const {
    for (const CardInfo& info : cardInfos)
        if (info.cardIndex == cardIndex) return &info;
    return nullptr;
}

}  // namespace game
