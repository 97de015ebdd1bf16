// The blade of a melee weapon: shown at a strike, where it makes its hit test, and hidden again
// when the strike is over.
#pragma once

#include "game/config/OwnerType.h"

namespace game {

class I_Melee {
public:
    virtual ~I_Melee() = default;
    virtual void InitializeWeapon(float damageAmount, float attackRange, float enemyDetectionLimit, OwnerType owner) = 0;
    // Shows the blade and makes the strike's hit test once.
    virtual void Launch() = 0;
    virtual void Close() = 0;
};

}  // namespace game
