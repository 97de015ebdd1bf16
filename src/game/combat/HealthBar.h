// The small bar that floats over a unit: its health or its armour. A bar shows a fraction as its
// main fill and animates every change with a trailing effect fill that catches up in
// `effectDuration` seconds. EnableHealthBar shows it at full opacity and fades it out
// `enableDuration` seconds later (a soldier's bars); EnableHealthBarInstantly shows it with no fade
// timer (an enemy's bars). Emptying a bar hides it once its effect fill has caught up; once a bar
// has been emptied or filled up, its effect takes 0.15 s for good.
//
// The bar is drawn by the engine's billboard bar on the same object (which always faces the
// camera): its fill is the main fill, its effect fill the trailing one, its alpha the bar's
// opacity.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/BillboardBar.h"
#include "engine/time/Sequence.h"

namespace game {

class HealthBar : public engine::ComponentOf<HealthBar> {
public:
    static constexpr float kSettledEffectDuration = 0.15f;
    static constexpr float kFadeDuration = 1.0f;

    HealthBar() = default;
    HealthBar(const HealthBar& o)
        : ComponentOf(o), bar(o.bar), effectDuration(o.effectDuration), enableDuration(o.enableDuration) {}

    engine::Handle<engine::BillboardBar> bar;  // configured: opacity, main fill and effect fill
    float effectDuration = 0.4f;               // configured
    float enableDuration = 2.0f;               // configured
    engine::SequenceId statusCor = 0;          // the running show-then-fade sequence (0: none)

    void SetHealthBar(float amount, float totalHealth);
    void DecreaseHealth(float amount, float totalHealth);
    void IncreaseHealth(float amount, float totalHealth);
    void EnableHealthBar();
    void EnableHealthBarInstantly();
    void DisableHealthBar();
    // Turns the bar to look along the line from the main camera to it.
    void RotateHealthBar();

    float Fill() const;
    bool IsShown() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetBarEffect(float newAmount, float duration);
    engine::Sequence SetStatus();
};

}  // namespace game
