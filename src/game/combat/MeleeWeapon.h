// A melee weapon's blade, on a child object of its holder: shown during a strike, where it looks
// for its target around its own position at the moment of the blow. Every blow, a soldier's or an
// enemy's, is measured from the ground under the blade, as units stand and as the holder decided
// on the ground to fight: blades are swung high over the feet of the unit they strike (a rider's
// axe at 2.3, a big monster's claws at 2.4, a boss's club higher still), and measured from up
// there they would fall short of the unit crowding their holder (a rider's axe with a reach of
// 2.5 would hit only what stands under it).
//
// A soldier's blade hits the first enemy in spawn order that is within the detection limit, only
// if that one is also closer than the attack range (else it misses, even with another enemy in
// range). A monster's blade hits the first soldier in recruitment order within the detection limit
// if closer than the attack range; a boss's blade hits every soldier within the detection limit
// that is closer than the attack range. When no soldier is within the limit, an enemy's blow goes
// to the King, with no distance test (the King ignores it while any soldier lives). Both tests are
// strict.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "game/combat/I_Melee.h"

namespace game {

class MeleeWeapon : public engine::ComponentOf<MeleeWeapon>, public I_Melee {
public:
    static constexpr float kGroundHeight = 0.0f;  // the battlefield's ground, where units stand

    bool isBossWeapon = false;  // configured
    OwnerType owner = OwnerType::PLAYER;
    float damageAmount = 0;
    float attackRange = 0;
    float enemyDetectionLimit = 0;

    void InitializeWeapon(float damageAmount, float attackRange, float enemyDetectionLimit, OwnerType owner) override;
    void Launch() override;
    void Close() override;

private:
    void Interact();
    // Where the blow is measured from: the ground under the blade (see above).
    engine::Vec3 StrikePoint() const;
    void StrikeKing();
};

}  // namespace game
