// The money of a scene: read, shown, changed and stored.
#include "game/meta/MoneyManager.h"

#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/data/FloatText.h"
#include "engine/scene/CloneMap.h"
#include "game/meta/MoneyView.h"

namespace game {

void MoneyManager::RemapReferences(const engine::CloneMap& map) { map.Remap(moneyView); }

void MoneyManager::OnFirstFrame() {
    engine::Preferences& prefs = runtime().prefs();
    currentMoneyAmount = prefs.GetFloat(MoneyAmountKey);
    // No play takes the amount below 0: a negative one is damage, read as nothing (and left in the
    // store until the money changes).
    if (currentMoneyAmount < 0) {
        std::cerr << "kingsroll: " << prefs.Path() << ": " << MoneyAmountKey << " is "
                  << engine::FloatText(currentMoneyAmount) << ", below 0; read as 0\n";
        // Reset before anything is added to it: from -30, a reward of 20 would otherwise leave
        // -10.
        currentMoneyAmount = 0;
    }
    if (moneyView) moneyView->SetCurrentMoneyText(currentMoneyAmount);
}

bool MoneyManager::HasEnoughMoney(float price) {
    // A price equal to the amount can be paid: 50 buys something for 50.
    if (price <= currentMoneyAmount) return true;
    if (moneyView) moneyView->ShowMoneyEffect(kShortPulse);
    return false;
}

// The amount in memory does not change: with 100 shown and 20 owed, 120 is stored and 100 stays on
// display.
void MoneyManager::SaveMoneyAmount(float owed) {
    runtime().prefs().SetFloat(MoneyAmountKey, currentMoneyAmount + owed);
}

void MoneyManager::IncreaseMoneyAmount(float amount) { Change(amount, true); }
void MoneyManager::IncreaseMoneyAmount_2(float amount) { Change(amount, false); }
// Callers pass the cost as a positive number; the sign is turned here.
void MoneyManager::DecreaseMoneyAmount(float amount) { Change(-amount, true); }
void MoneyManager::DecreaseMoneyAmount_2(float amount) { Change(-amount, false); }

// What is stored is the whole amount, not the change, so a stored change also saves earlier
// unstored ones: from 100, 20 added without storing and then 50 taken with storing writes 70.
void MoneyManager::Change(float change, bool store) {
    currentMoneyAmount += change;
    if (store) SaveMoneyAmount();
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled())
        trace.Emit("money_changed", {{"amount", currentMoneyAmount}, {"change", change}, {"stored", store}});
    if (moneyView) {
        moneyView->SetCurrentMoneyText(currentMoneyAmount);
        moneyView->ShowMoneyEffect(kChangePulse);
    }
}

}  // namespace game
