// The mounted melee unit: sent out, it charges the nearest enemy (to a point 2 units short of it
// along its own heading, then into it) and keeps pushing, pulled back to the line z = 22.5 once
// past it; with no enemy on the field it rides 25 units ahead of home. Called back by a tap it
// escapes home ignoring enemies; at the end of the fight it is tweened home at once. Sending one out
// ends the tutorial's horse hint.
#pragma once

#include "engine/core/Handle.h"
#include "game/army/CavalryUnit.h"
#include "game/army/SoldierMeleeMovement.h"
#include "game/combat/ShortRangeWeapon.h"

namespace game {

class HorseMelee : public engine::ComponentOf<HorseMelee, CavalryUnit> {
public:
    static constexpr float kShortOfEnemy = 2.0f;
    static constexpr float kCloseIn = 1.0f;
    static constexpr float kGallopBeyond = 2.5f;
    static constexpr engine::Vec3 kNoEnemyRide{0, 0, 25};

    engine::Handle<SoldierMeleeMovement> soldierMovement;  // configured
    engine::Handle<ShortRangeWeapon> weapon;               // configured
    bool isEscaping = false;

    CavalryMovement* Movement() const override { return soldierMovement.Get(); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void ControlStartAttacking() override;
    void ControlAttacking() override;
    void CallBack() override;
    void BeforeSendOut() override;
    void ArrivedHome() override;
    void ComeBack() override;
    void SoldierAttack_OnAttacked() override;
    void SoldierAttack_OnAttackStopped() override;
    void SetWeapon(float damage, float range) override;
};

}  // namespace game
