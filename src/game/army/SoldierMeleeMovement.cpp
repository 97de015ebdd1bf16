/*
 * Limits by where the unit itself stands, not by where its target lies, then defers to
 * CavalryMovement.
 */
#include "game/army/SoldierMeleeMovement.h"

namespace game {

void SoldierMeleeMovement::SetDestination(engine::Vec3 targetPosition) {
    if (transform().Position().z > kChargeLimitZ) targetPosition.z = kChargeLimitZ;
    CavalryMovement::SetDestination(targetPosition);
}

}  // namespace game
