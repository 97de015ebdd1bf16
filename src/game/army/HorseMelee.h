// The mounted melee unit: sent out, it charges the nearest enemy (to a point 2 units short of it
// on the way from the horse to it, then into it) and keeps pushing, pulled back to the line
// z = 22.5 once past it; with no enemy on the field it rides 25 units ahead of home. The point is
// taken on the horse's side of the enemy, not along the horse's heading: a horse standing past the
// line with the enemy behind it would otherwise gallop for ever at a point beyond the enemy, and
// the gallop would keep cutting off its attack before the blow. Called back by a tap it
// escapes home ignoring enemies; at the end of the fight it is tweened home at once.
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
    static constexpr float kSameSpot = 0.01f;
    static constexpr engine::Vec3 kNoEnemyRide{0, 0, 25};

    engine::Handle<SoldierMeleeMovement> soldierMovement;  // configured
    engine::Handle<ShortRangeWeapon> weapon;               // configured
    bool isEscaping = false;

    CavalryMovement* Movement() const override { return soldierMovement.Get(); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The way from the horse to the enemy on the ground (its heading when it stands on the enemy).
    engine::Vec3 ApproachDirection(engine::Vec3 own, engine::Vec3 enemy) const;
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
