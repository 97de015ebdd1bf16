// The player's money in this scene (the main menu and the battle each have their own manager): read
// from "MoneyAmount" on the first frame (a negative amount, which no play gives, as 0 with a line on
// stderr) and shown without a pulse; every change shows the new amount and pulses the display. The
// plain operations store the amount at once; the "_2" ones (wave rewards) leave it to the next
// checkpoint or victory. Nothing checks the balance before a subtraction: callers ask
// HasEnoughMoney first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class MoneyView;

class MoneyManager : public engine::ComponentOf<MoneyManager> {
public:
    static constexpr const char* MoneyAmountKey = "MoneyAmount";
    static constexpr float kChangePulse = 1.25f;
    static constexpr float kShortPulse = 1.5f;  // a price that cannot be paid

    engine::Handle<MoneyView> moneyView;  // configured
    float currentMoneyAmount = 0;

    void OnFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

    float GetMoneyAmount() const { return currentMoneyAmount; }
    // True when the price is at most the amount; when it is not, the display pulses first.
    bool HasEnoughMoney(float price);
    // Stores the amount shown plus `owed`: a reward already earned that the display pays later.
    void SaveMoneyAmount(float owed = 0);
    void IncreaseMoneyAmount(float amount);
    // Adds to the money shown without storing it.
    void IncreaseMoneyAmount_2(float amount);
    void DecreaseMoneyAmount(float amount);
    void DecreaseMoneyAmount_2(float amount);

private:
    void Change(float change, bool store);
};

}  // namespace game
