// A melee foot unit (swordsmen, axemen, spearmen): it never moves; at each blow of its attack
// animation its weapon strikes around the blade, it turns to the nearest enemy (or 50 units ahead)
// over 0.5 s, and the end of the blow hides the blade.
#pragma once

#include "engine/core/Handle.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierUnit.h"
#include "game/combat/ShortRangeWeapon.h"

namespace game {

class MeleeMan : public engine::ComponentOf<MeleeMan, SoldierUnit> {
public:
    engine::Handle<SoldierAnimation> soldierAnimation;  // configured
    engine::Handle<ShortRangeWeapon> weapon;            // configured

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void PlayAttackAnimations() override;
    void ResetAnimations() override;
    void PlayDeathAnimations() override;
    void PlayVictoryAnimation() override;
    void SoldierAttack_OnAttacked() override;
    void SoldierAttack_OnAttackStopped() override;
    void SoldierAttack_OnWeaponSet(float damage, float range, float speed) override;
};

}  // namespace game
