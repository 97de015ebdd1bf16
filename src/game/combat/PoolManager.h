// The battle's one owner of every pool: one world-card pool, and pools by projectile kind, by
// monster kind and by die number. A key that no entry holds gets the list's first pool. At battle
// start only the monster pools of the kinds the level uses are switched on (and so fill themselves).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/ObjectPool.h"
#include "game/config/EnemyMonsterType.h"
#include "game/config/LongRangeWeaponType.h"

namespace game {

class GameManager;

class PoolManager : public engine::ComponentOf<PoolManager> {
public:
    struct ProjectilePoolItem {
        LongRangeWeaponType type = LongRangeWeaponType::Arrow01;
        engine::Handle<ObjectPool> pool;
    };
    struct EnemyMonsterPoolItem {
        EnemyMonsterType type = EnemyMonsterType::Monster01_Small;
        engine::Handle<ObjectPool> pool;
    };
    struct DicePoolItem {
        int diceNumber = 1;
        engine::Handle<ObjectPool> pool;
    };

    engine::Handle<ObjectPool> worldCardPool;        // configured
    std::vector<ProjectilePoolItem> projectilePools;  // configured
    std::vector<EnemyMonsterPoolItem> enemyPools;     // configured
    std::vector<DicePoolItem> dicePools;              // configured
    GameManager* gameManager = nullptr;

    void Init(GameManager* manager) { gameManager = manager; }
    // Null only when the list is empty (a scene without pools of that kind).
    ObjectPool* GetProjectilePool(LongRangeWeaponType type) const { return Find(projectilePools, type); }
    ObjectPool* GetEnemyPool(EnemyMonsterType type) const { return Find(enemyPools, type); }
    ObjectPool* GetDicePool(int diceNumber) const;
    ObjectPool* GetWorldCardPool() const { return worldCardPool.Get(); }
    void EnableEnemyPools();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    template <class Item, class Key>
    static ObjectPool* Find(const std::vector<Item>& items, Key key) {
        for (const Item& item : items)
            if (item.type == key) return item.pool.Get();
        return items.empty() ? nullptr : items.front().pool.Get();
    }
};

}  // namespace game
