// A melee weapon holder (soldiers' swords, axes and spears, monsters' claws, bosses' clubs): it
// knows the side it fights for and hands each strike, with the holder's stats, to its blade.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/MeleeWeapon.h"
#include "game/config/OwnerType.h"

namespace game {

class ShortRangeWeapon : public engine::ComponentOf<ShortRangeWeapon> {
public:
    OwnerType owner = OwnerType::PLAYER;     // configured
    engine::Handle<MeleeWeapon> weapon;      // configured: the blade
    float detectionLimit = 3;                // configured, world units
    float damageAmount = 0;                  // set by the owner
    float attackRange = 0;                   // set by the owner

    float GetAttackRange() const { return attackRange; }
    void SetDamageAmount(float amount) { damageAmount = amount; }
    void SetAttackRange(float range) { attackRange = range; }
    // One strike: the holder's values copied into the blade, which then strikes.
    void CreateDamage();
    void CloseWeapon();

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
