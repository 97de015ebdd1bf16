// What arrows and bombs share: one of their trails shown at a time, and the way back to the pool
// of their kind.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/config/LongRangeWeaponType.h"

namespace game {

class GameManager;

namespace projectile {

// Hides every trail, then shows trails[trailIndex] (none when the index is out of the list).
void SetTrail(const std::vector<engine::Handle<engine::GameObject>>& trails, int trailIndex);
// Back to the projectile pool of `type` of the hub (GameManager::Instance without one); hidden
// when there is no such pool.
void ReturnToPool(engine::GameObject& projectile, LongRangeWeaponType type, GameManager* hub = nullptr);

}  // namespace projectile
}  // namespace game
