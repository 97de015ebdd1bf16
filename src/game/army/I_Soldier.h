// What the army, the formation and the enemies' weapons know of a recruited unit, whatever its
// class: its stats, kind, place and footprint, and the calls that recruit it, hurt it and stop it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"
#include "game/config/SoldierType.h"

namespace game {

class PlayerArmyManager;
class SoldierLocator;

class I_Soldier {
public:
    virtual ~I_Soldier() = default;

    virtual float GetCurrentHealthAmount() const = 0;
    virtual float GetCurrentArmourAmount() const = 0;
    virtual SoldierType GetSoldierType() const = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    virtual engine::GameObject& GetSceneObject() const = 0;
    virtual SoldierLocator* GetSoldierLocator() const = 0;
    virtual void SetPlayerArmyManager(PlayerArmyManager* playerArmyManager) = 0;
    virtual void SetSoldierType(SoldierType soldierType) = 0;
    virtual void Die() = 0;
    virtual void DecreaseCurrentHealth(float amount) = 0;
    virtual void SetBaseHealthAmount(float amount) = 0;
    // Also resets current health and armour to the base values.
    virtual void SetBaseArmourAmount(float amount) = 0;
    virtual void SetDamageAmount(float amount) = 0;
    // Also hands damage, range and speed to the unit's weapon and animators.
    virtual void SetAttackSpeed(float amount) = 0;
    // Turns back to the resting orientation.
    virtual void StopSoldier() = 0;
};

}  // namespace game
