/*
 * Writes the amount and pulses the display with two chained scale tweens, ending a running pulse
 * first so that two do not fight over the same scale.
 */
#include "game/meta/MoneyView.h"

#include "engine/core/Runtime.h"
#include "engine/data/FloatText.h"
#include "engine/scene/CloneMap.h"

namespace game {

void MoneyView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moneyGo);
    map.Remap(moneyText);
}

void MoneyView::SetCurrentMoneyText(float amount) {
    if (moneyText) moneyText->text = engine::FloatText(amount);
}

void MoneyView::ShowMoneyEffect(float scaleMultiplier) {
    engine::GameObject* go = moneyGo.Get();
    if (!go) return;
    engine::Tweener& tweens = runtime().tweens();
    tweens.Kill(*go);
    engine::Handle<engine::GameObject> target(go);
    // The peak is measured from scale 1, not from the present scale, so quick repeats do not grow.
    // The handle covers a display destroyed before the way back starts.
    tweens.Scale(go->transform(), engine::Vec3{1, 1, 1} * scaleMultiplier, kPulseHalf).OnComplete([target, &tweens] {
        if (engine::GameObject* o = target.Get()) tweens.Scale(o->transform(), {1, 1, 1}, kPulseHalf);
    });
}

}  // namespace game
