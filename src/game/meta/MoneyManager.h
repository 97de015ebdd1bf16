// The player's money: read from "MoneyAmount" when the scene starts; wave rewards are added to the
// amount shown and stored at the next checkpoint or victory. (The money display and purchases join
// with the battle loop and the main menu.)
#pragma once

#include "engine/core/Component.h"

namespace game {

class MoneyManager : public engine::ComponentOf<MoneyManager> {
public:
    static constexpr const char* MoneyAmountKey = "MoneyAmount";

    float moneyAmount = 0;

    void OnFirstFrame() override;
    float GetMoneyAmount() const { return moneyAmount; }
    // Adds to the money shown without storing it.
    void IncreaseMoneyAmount_2(float amount);
    void SaveMoneyAmount();
};

}  // namespace game
