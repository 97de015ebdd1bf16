/*
 * Passes strikes on to the blade, and does nothing when no blade is configured.
 */
#include "game/combat/ShortRangeWeapon.h"

#include "engine/scene/CloneMap.h"

namespace game {

void ShortRangeWeapon::RemapReferences(const engine::CloneMap& map) { map.Remap(weapon); }

void ShortRangeWeapon::CreateDamage() {
    if (!weapon) return;
    // Copied at every strike, so a stat changed between two blows counts from the next one.
    weapon->damageAmount = damageAmount;
    weapon->attackRange = attackRange;
    weapon->enemyDetectionLimit = detectionLimit;
    weapon->owner = owner;
    weapon->Launch();
}

void ShortRangeWeapon::CloseWeapon() {
    if (weapon) weapon->Close();
}

}  // namespace game
