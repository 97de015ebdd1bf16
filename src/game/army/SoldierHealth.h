// A unit's health and armour, and the two bars over it. Armour takes a hit first, one for one; what
// it cannot hold reaches health in the same hit. Health is not clamped at 0, and a unit at or
// below 0 loses no more health (its bar still shows the hit). OnDead is raised once, when health
// first reaches 0 or below. A reset refills both and hides the bars; the first hit shows them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitFlash.h"

namespace game {

class SoldierHealth : public engine::ComponentOf<SoldierHealth> {
public:
    SoldierHealth() = default;
    SoldierHealth(const SoldierHealth& o)
        : ComponentOf(o), baseHealthAmount(o.baseHealthAmount), currentHealthAmount(o.currentHealthAmount),
          baseArmourAmount(o.baseArmourAmount), currentArmourAmount(o.currentArmourAmount), healthBar(o.healthBar),
          armourBar(o.armourBar), hitFlash(o.hitFlash) {}

    engine::Event<> OnDead;
    float baseHealthAmount = 100;  // configured; set by upgrades
    float currentHealthAmount = 100;
    float baseArmourAmount = 0;  // configured; set by upgrades
    float currentArmourAmount = 0;
    engine::Handle<HealthBar> healthBar;  // configured
    engine::Handle<HealthBar> armourBar;  // configured
    engine::Handle<HitFlash> hitFlash;    // configured; may be empty
    bool isDead = false;

    float GetBaseHealthAmount() const { return baseHealthAmount; }
    float GetCurrentHealthAmount() const { return currentHealthAmount; }
    float GetBaseArmourAmount() const { return baseArmourAmount; }
    float GetCurrentArmourAmount() const { return currentArmourAmount; }
    void SetBaseHealthAmount(float amount) { baseHealthAmount = amount; }
    void SetBaseArmourAmount(float amount) { baseArmourAmount = amount; }
    // Full health and armour again.
    void SetInitialHealthAndArmourAmount();
    void DecreaseCurrentHealthAmount(float amount);
    void IncreaseCurrentHealthAmount(float amount);
    void IncreaseCurrentArmourAmount(float amount) { currentArmourAmount += amount; }
    void RotateHealthBar();

    void OnCreate() override { SetInitialHealthAndArmourAmount(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ControlHealth(float damage);
};

}  // namespace game
