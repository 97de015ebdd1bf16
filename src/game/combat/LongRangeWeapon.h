// A ranged weapon (bows, crossbows, staffs, the ballista and the catapult): at its owner's release
// it takes a projectile from the pool of its kind and launches it from its launcher point at a
// world position. The owner's range becomes the projectiles' life duration in seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/config/LongRangeWeaponType.h"

namespace game {

class LongRangeWeapon : public engine::ComponentOf<LongRangeWeapon> {
public:
    bool isPermanent = false;                            // configured: its arrows fly on after a hit
    int trailIndex = 0;                                  // configured
    LongRangeWeaponType type = LongRangeWeaponType::Arrow01;  // configured: the projectile pool
    engine::Handle<engine::GameObject> launcherPoint;    // configured
    float damageAmount = 0;                              // set by the owner
    float hitRange = 0;                                  // set by the owner: seconds

    void SetDamageAmount(float amount) { damageAmount = amount; }
    void SetHitRange(float range) { hitRange = range; }
    void CreateProjectile(engine::Vec3 targetPosition);

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
