// The mounted melee unit's movement: a charge held at the line z = 22.5. While the unit stands
// beyond that line, every destination it is given is moved onto it, so it is pulled back there
// however far the enemy is.
#pragma once

#include "game/army/CavalryMovement.h"

namespace game {

class SoldierMeleeMovement : public engine::ComponentOf<SoldierMeleeMovement, CavalryMovement> {
public:
    static constexpr float kChargeLimitZ = 22.5f;

    void SetDestination(engine::Vec3 targetPosition) override;
};

}  // namespace game
