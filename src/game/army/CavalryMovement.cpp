/*
 * Moves a horse by navigation agent while it rides and by tween when it settles at home. InitAgent
 * records the home that both the ride back and the settling use, so it must run before either.
 * Orders without an agent are dropped in SendAgent, though SetDestination still marks the horse as
 * moving.
 */
#include "game/army/CavalryMovement.h"

#include "engine/core/Runtime.h"
#include "engine/scene/CloneMap.h"

namespace game {

void CavalryMovement::InitAgent(engine::Vec3 sourcePosition) {
    const engine::Vec3 here = transform().Position();
    initialPosition = {here.x, 0, here.z};
    if (!agent) return;
    agent->speed = movementSpeed;
    agent->Warp(sourcePosition);
}

void CavalryMovement::SetDestination(engine::Vec3 targetPosition) {
    isMoving = true;
    SendAgent(targetPosition);
}

// isMoving is left as it was, so a ride home begun on a sortie counts as moving until StopSoldier.
void CavalryMovement::SetDestinationToInitialPosition() { SendAgent(initialPosition); }

void CavalryMovement::SendAgent(engine::Vec3 target) {
    if (!agent) return;
    agent->isStopped = false;
    agent->SetDestination(target);
}

void CavalryMovement::StopSoldier() {
    isMoving = false;
    auto& tweens = runtime().tweens();
    tweens.Move(transform(), initialPosition, kRestDuration);
    tweens.Rotate(transform(), {0, 0, 0}, kRestDuration);
    RefreshRider();
    if (agent) agent->Warp(transform().Position());
}

void CavalryMovement::StopAgent() {
    if (agent) agent->isStopped = true;
}

void CavalryMovement::RefreshRider() {
    if (!rider) return;
    auto& tweens = runtime().tweens();
    tweens.LocalMove(rider->transform(), {0, 0, 0}, kRestDuration);
    tweens.LocalRotate(rider->transform(), {0, 0, 0}, kRestDuration);
}

void CavalryMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(agent);
    map.Remap(rider);
}

}  // namespace game
