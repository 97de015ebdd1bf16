/*
 * Splits each hit between armour and health, keeps the two bars in step and announces the death.
 * Hits enter through DecreaseCurrentHealthAmount, and what armour does not absorb goes on to
 * ControlHealth, which alone lowers health and raises OnDead.
 */
#include "game/army/SoldierHealth.h"

#include <cmath>

#include "engine/scene/CloneMap.h"
#include "game/battle/FightReport.h"

namespace game {

void SoldierHealth::RemapReferences(const engine::CloneMap& map) {
    map.Remap(healthBar);
    map.Remap(armourBar);
    map.Remap(hitFlash);
}

void SoldierHealth::SetInitialHealthAndArmourAmount() {
    currentHealthAmount = baseHealthAmount;
    if (healthBar) {
        healthBar->SetHealthBar(currentHealthAmount, baseHealthAmount);
        healthBar->DisableHealthBar();
    }
    currentArmourAmount = baseArmourAmount;
    if (armourBar) {
        armourBar->DisableHealthBar();
        // A unit without armour skips this, as its bar would have a maximum of 0.
        if (currentArmourAmount != 0) armourBar->SetHealthBar(currentArmourAmount, baseArmourAmount);
    }
}

void SoldierHealth::DecreaseCurrentHealthAmount(float amount) {
    // Reports the full blow, before armour takes its share.
    FightReport::Blow::Hit(amount);
    if (hitFlash) hitFlash->Flash();
    if (currentArmourAmount > 0) {
        currentArmourAmount -= amount;
        if (healthBar) healthBar->EnableHealthBar();
        if (armourBar) {
            armourBar->EnableHealthBar();
            armourBar->DecreaseHealth(amount, baseArmourAmount);
        }
        // Negative armour is the part of the hit it could not hold: armour 30 against a hit of 50
        // gives -20, so health loses 20 and armour returns to 0.
        if (currentArmourAmount < 0) {
            ControlHealth(std::fabs(currentArmourAmount));
            currentArmourAmount = 0;
        }
    } else {
        ControlHealth(amount);
    }
    RotateHealthBar();
}

void SoldierHealth::ControlHealth(float damage) {
    if (currentHealthAmount > 0) currentHealthAmount -= damage;
    if (healthBar) {
        healthBar->EnableHealthBar();
        healthBar->DecreaseHealth(damage, baseHealthAmount);
    }
    // isDead keeps later hits on a fallen unit from reporting another kill or raising OnDead
    // again.
    if (!isDead && currentHealthAmount <= 0) {
        FightReport::Blow::Kill();
        OnDead.Raise();
        isDead = true;
    }
}

void SoldierHealth::IncreaseCurrentHealthAmount(float amount) {
    currentHealthAmount += amount;
    if (healthBar) healthBar->IncreaseHealth(amount, baseHealthAmount);
}

void SoldierHealth::RotateHealthBar() {
    if (healthBar) healthBar->RotateHealthBar();
    if (armourBar) armourBar->RotateHealthBar();
}

}  // namespace game
