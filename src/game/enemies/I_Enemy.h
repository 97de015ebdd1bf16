// What the spawner, the queries and the player's weapons know of an enemy on the field, monster
// or boss.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"
#include "game/config/DeathType.h"
#include "game/config/EnemyMonsterType.h"

namespace game {

class EnemyManager;

class I_Enemy {
public:
    virtual ~I_Enemy() = default;
    virtual engine::GameObject& GetSceneObject() const = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    // Starts the once-a-second decision and the walk.
    virtual void InitEnemy() = 0;
    // Puts the enemy there and starts its agent from there.
    virtual void SetPosition(engine::Vec3 position) = 0;
    virtual void SetEnemyType(EnemyMonsterType type) = 0;
    virtual void SetEnemyManager(EnemyManager* enemyManager) = 0;
    virtual void DecreaseHealth(float damage, DeathType deathType) = 0;
    virtual void Die() = 0;
};

}  // namespace game
