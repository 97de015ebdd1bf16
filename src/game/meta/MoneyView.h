// The money display: the amount as plain decimal text (a whole amount without a decimal point, a
// fraction with the digits it needs) and a pulse of the display's scale, out to the given factor
// and back to 1 over 0.35 s each way. A pulse during a pulse starts again from the scale it has.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class MoneyView : public engine::ComponentOf<MoneyView> {
public:
    static constexpr float kPulseHalf = 0.35f;

    engine::Handle<engine::GameObject> moneyGo;  // configured: the display that pulses
    engine::Handle<engine::Text> moneyText;      // configured

    void SetCurrentMoneyText(float amount);
    void ShowMoneyEffect(float scaleMultiplier);
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
