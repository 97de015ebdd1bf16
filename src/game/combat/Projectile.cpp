/*
 * Helpers for the two ends of a flight: choosing the trail to show, and handing the projectile
 * back to the pool its kind was taken from.
 */
#include "game/combat/Projectile.h"

#include "game/battle/GameManager.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"

namespace game::projectile {

void SetTrail(const std::vector<engine::Handle<engine::GameObject>>& trails, int trailIndex) {
    for (const auto& t : trails)
        if (t) t->SetActive(false);
    // The sign is tested before the cast, as -1 would become a huge index; -1 thus shows no trail.
    if (trailIndex >= 0 && trailIndex < static_cast<int>(trails.size()) && trails[static_cast<size_t>(trailIndex)])
        trails[static_cast<size_t>(trailIndex)]->SetActive(true);
}

// `type` must be the kind it was spawned with, or it joins another kind's queue.
void ReturnToPool(engine::GameObject& projectile, LongRangeWeaponType type, GameManager* hub) {
    if (!hub) hub = GameManager::Instance;
    PoolManager* pools = hub ? hub->GetPoolManager() : nullptr;
    if (ObjectPool* pool = pools ? pools->GetProjectilePool(type) : nullptr) pool->DeSpawn(projectile);
    else projectile.SetActive(false);
}

}  // namespace game::projectile
