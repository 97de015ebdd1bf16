#include "game/army/SoldierHealth.h"

#include <cmath>

namespace game {

void SoldierHealth::SetInitialHealthAndArmourAmount() {
    currentHealthAmount = baseHealthAmount;
    currentArmourAmount = baseArmourAmount;
}

void SoldierHealth::DecreaseCurrentHealthAmount(float amount) {
    if (currentArmourAmount > 0) {
        currentArmourAmount -= amount;
        if (currentArmourAmount < 0) {
            ControlHealth(std::fabs(currentArmourAmount));
            currentArmourAmount = 0;
        }
    } else {
        ControlHealth(amount);
    }
}

void SoldierHealth::ControlHealth(float damage) {
    if (currentHealthAmount > 0) currentHealthAmount -= damage;
    if (!isDead && currentHealthAmount <= 0) {
        OnDead.Raise();
        isDead = true;
    }
}

}  // namespace game
