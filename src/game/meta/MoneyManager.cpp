#include "game/meta/MoneyManager.h"

#include "engine/core/Runtime.h"

namespace game {

void MoneyManager::OnFirstFrame() { moneyAmount = runtime().prefs().GetFloat(MoneyAmountKey); }

void MoneyManager::IncreaseMoneyAmount_2(float amount) {
    moneyAmount += amount;
    runtime().trace().Emit("money_changed", {{"amount", moneyAmount}, {"stored", false}});
}

void MoneyManager::SaveMoneyAmount() { runtime().prefs().SetFloat(MoneyAmountKey, moneyAmount); }

}  // namespace game
