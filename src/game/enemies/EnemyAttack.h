// An enemy's attack stats and the events that join its attack animation to its claws: OnWeaponSet
// announces damage, range and speed on the enemy's first frame, OnAttacked is the strike moment
// (the clip's Attack event), OnAttackStopped its end (StopAttack).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class EnemyAttack : public engine::ComponentOf<EnemyAttack> {
public:
    EnemyAttack();
    EnemyAttack(const EnemyAttack& o);

    engine::Event<float, float, float> OnWeaponSet;
    engine::Event<> OnAttacked;
    engine::Event<> OnAttackStopped;
    float damageAmount = 10;  // configured
    float attackRange = 2;    // configured, world units
    float attackSpeed = 1;    // configured

    void OnFirstFrame() override { OnWeaponSet.Raise(damageAmount, attackRange, attackSpeed); }
    float GetAttackRange() const { return attackRange; }
    void Attack() { OnAttacked.Raise(); }
    void StopAttack() { OnAttackStopped.Raise(); }

private:
    void BindEvents();
};

}  // namespace game
