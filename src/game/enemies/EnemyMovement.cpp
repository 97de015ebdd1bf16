/*
 * Steers the navigation agent and does nothing when there is none. After DisableAgent the agent
 * stays off until InitAgent, since SetDestination clears only the stop flag and does not enable
 * it.
 */
#include "game/enemies/EnemyMovement.h"

#include "engine/scene/CloneMap.h"

namespace game {

void EnemyMovement::RemapReferences(const engine::CloneMap& map) { map.Remap(agent); }

void EnemyMovement::InitAgent(engine::Vec3 sourcePosition) {
    if (!agent) return;
    agent->SetEnabled(true);
    agent->isStopped = false;
    agent->speed = movementSpeed;
    agent->Warp(sourcePosition);
}

void EnemyMovement::SetDestination(engine::Vec3 targetPosition) {
    if (!agent) return;
    agent->isStopped = false;
    agent->SetDestination(targetPosition);
}

void EnemyMovement::StopAgent() {
    if (agent && agent->enabled()) agent->isStopped = true;
}

void EnemyMovement::DisableAgent() {
    if (agent) agent->SetEnabled(false);
}

}  // namespace game
