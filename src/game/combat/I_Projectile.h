// What a ranged weapon knows of the projectile it fires: set it up, then launch it.
#pragma once

#include "engine/math/Vec.h"
#include "game/config/LongRangeWeaponType.h"

namespace game {

class I_Projectile {
public:
    virtual ~I_Projectile() = default;
    virtual void InitializeProjectile(float damageAmount, float lifeDuration, engine::Vec3 targetPosition,
                                      engine::Vec3 sourcePosition, LongRangeWeaponType type, int trailIndex,
                                      bool isPermanent) = 0;
    virtual void Launch() = 0;
};

}  // namespace game
