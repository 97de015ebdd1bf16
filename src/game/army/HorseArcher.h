// The mounted archer: sent out, it patrols the army's patrol points and shoots while riding (its
// riding-attack pose lasts until it is home again); called back by a tap or by the end of the fight
// it rides home on its agent, still shooting.
#pragma once

#include "engine/core/Handle.h"
#include "game/army/CavalryUnit.h"
#include "game/army/SoldierArcherMovement.h"
#include "game/combat/LongRangeWeapon.h"

namespace game {

class HorseArcher : public engine::ComponentOf<HorseArcher, CavalryUnit> {
public:
    static constexpr float kPathPointReach = 1.0f;

    engine::Handle<SoldierArcherMovement> soldierMovement;  // configured
    engine::Handle<LongRangeWeapon> weapon;                 // configured

    CavalryMovement* Movement() const override { return soldierMovement.Get(); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void PrepareFirstFrame() override;
    void ControlStartAttacking() override;
    void ControlAttacking() override;
    void CallBack() override;
    void ArrivedHome() override;
    void ComeBack() override;
    void SoldierAttack_OnAttacked() override;
    void SetWeapon(float damage, float range) override;

private:
    int PathPointCount() const;
};

}  // namespace game
