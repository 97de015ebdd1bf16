// An enemy's walk: its navigation agent, its speed and how near a soldier must be for the enemy to
// go for it instead of the King.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/navigation/NavAgent.h"

namespace game {

class EnemyMovement : public engine::ComponentOf<EnemyMovement> {
public:
    engine::Handle<engine::NavAgent> agent;  // configured
    float movementSpeed = 3;                 // configured, world units per second
    float soldierAwarenessDistance = 12;     // configured

    float GetSoldierAwarenessDistance() const { return soldierAwarenessDistance; }
    // Enabled, moving, at `movementSpeed`, teleported to `sourcePosition`.
    void InitAgent(engine::Vec3 sourcePosition);
    void SetDestination(engine::Vec3 targetPosition);
    // Stops where it is (keeping its destination), if enabled.
    void StopAgent();
    void DisableAgent();

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
