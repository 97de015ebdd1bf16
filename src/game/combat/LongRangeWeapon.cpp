/*
 * One shot runs here from the pool to the launch: a copy comes from the pool of the weapon's kind,
 * gets the weapon's damage and range, is reported when the fight is traced, and flies. Without a
 * hub or a pool for the kind the shot is dropped silently.
 */
#include "game/combat/LongRangeWeapon.h"

#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/I_Projectile.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"

namespace game {

void LongRangeWeapon::RemapReferences(const engine::CloneMap& map) { map.Remap(launcherPoint); }

void LongRangeWeapon::CreateProjectile(engine::Vec3 targetPosition) {
    GameManager* hub = GameManager::Instance;
    PoolManager* pools = hub ? hub->GetPoolManager() : nullptr;
    ObjectPool* pool = pools ? pools->GetProjectilePool(type) : nullptr;
    if (!pool) return;
    engine::GameObject& made = pool->Spawn();
    I_Projectile* projectile = nullptr;
    for (const auto& c : made.Components())
        if ((projectile = dynamic_cast<I_Projectile*>(c.get()))) break;
    // Spawn has already made the copy active, so one that can't fly goes straight back to the
    // queue instead of staying visible in the battle.
    if (!projectile) {
        pool->DeSpawn(made);
        return;
    }
    const engine::Vec3 from = launcherPoint ? launcherPoint->transform().Position() : transform().Position();
    projectile->InitializeProjectile(damageAmount, hitRange, targetPosition, from, type, trailIndex, isPermanent);
    // The hub needs no second null test: a pool can't have been found without it.
    if (FightReport* report = hub->TracedFightReport()) report->Launched(gameObject(), made);
    projectile->Launch();
}

}  // namespace game
