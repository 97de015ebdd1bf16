// A ranged foot unit (archers, crossbowmen, wizards) and the ballista: it never moves; at each
// release of its attack animation it shoots at the nearest enemy at any distance (or 50 units
// ahead with none) and turns to its target over 0.5 s. It may drive a second animator.
#pragma once

#include "engine/core/Handle.h"
#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierUnit.h"
#include "game/combat/LongRangeWeapon.h"

namespace game {

class ArrowMan : public engine::ComponentOf<ArrowMan, SoldierUnit> {
public:
    engine::Handle<SoldierAnimation> soldierAnimation;   // configured
    engine::Handle<SoldierAnimation> soldierAnimation2;  // configured; may be empty
    engine::Handle<LongRangeWeapon> weapon;              // configured

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void PlayAttackAnimations() override;
    void ResetAnimations() override;
    void PlayDeathAnimations() override;
    void PlayVictoryAnimation() override;
    void SoldierAttack_OnAttacked() override;
    void SoldierAttack_OnWeaponSet(float damage, float range, float speed) override;
};

}  // namespace game
