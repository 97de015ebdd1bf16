// A unit's attack stats, and the events that join its attack animation to its weapon: OnWeaponSet
// hands damage, range and speed over, OnAttacked fires the weapon at the blow or release of the
// animation (its Attack event), OnAttackStopped ends a melee blow (StopAttackk).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SoldierAttack : public engine::ComponentOf<SoldierAttack> {
public:
    SoldierAttack();
    SoldierAttack(const SoldierAttack& o);

    engine::Event<float, float, float> OnWeaponSet;
    engine::Event<> OnAttacked;
    engine::Event<> OnAttackStopped;
    float damageAmount = 10;  // configured; set by upgrades
    float attackRange = 10;   // configured; handed to the weapon
    float attackSpeed = 1;    // configured; set by upgrades: the attack animation's speed
    float enemyAwarenessDistance = 10;  // configured

    float GetDamageAmount() const { return damageAmount; }
    float GetAttackSpeed() const { return attackSpeed; }
    float GetAttackRange() const { return attackRange; }
    float GetSoldierAwarenessDistance() const { return enemyAwarenessDistance; }
    void SetDamageAmount(float amount) { damageAmount = amount; }
    void SetAttackSpeed(float amount) { attackSpeed = amount; }
    void SetInitialAttackDamageAndSpeedAmount() { OnWeaponSet.Raise(damageAmount, attackRange, attackSpeed); }

    // Targets of the attack clips' events.
    void Attack() { OnAttacked.Raise(); }
    void StopAttackk() { OnAttackStopped.Raise(); }
    void Test() {}

private:
    void BindEvents();
};

}  // namespace game
