// What the two horse movements share: the navigation agent that carries the horse, the rider
// object that turns to its targets (resting at local zero), the horse's home in the formation, and
// the three flags the horse's orders read (taps accepted, moving, sent out).
//
// InitAgent takes the home with y = 0 (the horse is still rising out of the ground on its first
// frame), sets the agent's speed and warps it. StopSoldier ends a ride: the horse and its rider are
// tweened back to rest at home over 0.5 s and the agent is warped to where the horse stands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/navigation/NavAgent.h"

namespace game {

class CavalryMovement : public engine::ComponentOf<CavalryMovement> {
public:
    static constexpr float kRestDuration = 0.5f;

    engine::Handle<engine::NavAgent> agent;        // configured
    engine::Handle<engine::GameObject> rider;      // configured
    float movementSpeed = 6;                       // configured
    bool canMove = false;
    bool isMoving = false;
    bool isLeaving = false;
    engine::Vec3 initialPosition;

    void SetCanMove(bool value) { canMove = value; }
    void SetIsLeaving(bool value) { isLeaving = value; }
    engine::GameObject* GetRiderGo() const { return rider.Get(); }
    engine::Vec3 GetInitialPosition() const { return initialPosition; }
    bool IsMoving() const { return isMoving; }
    bool CanMove() const { return canMove; }
    bool IsLeaving() const { return isLeaving; }

    void InitAgent(engine::Vec3 sourcePosition);
    virtual void SetDestination(engine::Vec3 targetPosition);
    void SetDestinationToInitialPosition();
    void StopSoldier();
    void StopAgent();
    void RefreshRider();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void SendAgent(engine::Vec3 target);
};

}  // namespace game
