// A unit's health and armour. Armour takes a hit first, one for one; what it cannot hold reaches
// health in the same hit. OnDead is raised once, when health first reaches 0 or below. (The bars
// over the unit join with the fight.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SoldierHealth : public engine::ComponentOf<SoldierHealth> {
public:
    SoldierHealth() = default;
    SoldierHealth(const SoldierHealth& o)
        : ComponentOf(o), baseHealthAmount(o.baseHealthAmount), currentHealthAmount(o.currentHealthAmount),
          baseArmourAmount(o.baseArmourAmount), currentArmourAmount(o.currentArmourAmount) {}

    engine::Event<> OnDead;
    float baseHealthAmount = 100;  // configured; set by upgrades
    float currentHealthAmount = 100;
    float baseArmourAmount = 0;  // configured; set by upgrades
    float currentArmourAmount = 0;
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

    void OnCreate() override { SetInitialHealthAndArmourAmount(); }

private:
    void ControlHealth(float damage);
};

}  // namespace game
