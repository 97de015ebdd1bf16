// The catapult: a machine with a crew. It attacks while an enemy is within its awareness distance,
// without turning, and always fires at the point 15 units straight ahead of it (+z). Its attack
// animations play at speed 1 whatever the attack-speed upgrade; the crew, not the machine,
// celebrates a victory.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierUnit.h"
#include "game/combat/LongRangeWeapon.h"

namespace game {

class Unit_Machine : public engine::ComponentOf<Unit_Machine, SoldierUnit> {
public:
    static constexpr float kShotDistance = 15.0f;

    engine::Handle<SoldierAnimation> machineAnimation;            // configured
    std::vector<engine::Handle<SoldierAnimation>> soldierAnimations;  // configured: one per crew member
    engine::Handle<LongRangeWeapon> weapon;                       // configured

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void PlayAttackAnimations() override;
    void ResetAnimations() override;
    void PlayDeathAnimations() override;
    void PlayVictoryAnimation() override;
    bool TurnsToEnemy() const override { return false; }
    void SoldierAttack_OnAttacked() override;
    void SoldierAttack_OnWeaponSet(float damage, float range, float speed) override;

private:
    template <class F>
    void ForEachAnimation(F f);
};

}  // namespace game
