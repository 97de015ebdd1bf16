// A walker on the flat battlefield (the y = 0 plane; the object's own height is left as it is).
// Given a destination it moves straight toward it at `speed`, turns the object toward its travel
// at up to `angularSpeed`, and stops once within `stoppingDistance`. Moving agents keep `radius`
// apart from the other agents (agents that stand still are obstacles and are not pushed). The agent
// reads its position from the object's transform every step, so tweens and game code may move it.
// Enable and disable it as a component: a disabled agent does not move and forgets its path.
//
// Two settings ask for more, both off by default (an agent without them walks as described above):
// - `steerByHeading`: the agent travels along its own facing and turns it toward the destination at
//   up to `angularSpeed`, so its path bends instead of snapping to a new line; while the destination
//   lies off its heading it slows down (to nothing beyond a right angle, turning on the spot), so a
//   destination close by is never circled. `updateRotation` is implied.
// - `avoidObstacles`: a moving agent is kept `radius` away from every NavObstacle (NavObstacle.h),
//   slid out along the line from the obstacle's centre by at most its own step of the frame.
//
// A crowd (SetCrowd) is ground the agent crosses as if nothing stood there: agents standing still
// and obstacles whose position on the ground lies within the crowd's radius of its centre do not
// hold it back (it still keeps apart from agents that move). Without it, a place inside a crowd
// packed closer than the agent is wide can neither be reached nor left: pushed back by the ones in
// front as far as it steps forward, the agent stands still in front of them for ever. No crowd, the
// default, is a radius of 0.
//
// In the frame's navigation step, after the tweens.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class NavAgent : public ComponentOf<NavAgent> {
public:
    NavAgent() = default;
    // A copy takes the settings, not the path.
    NavAgent(const NavAgent& o)
        : ComponentOf(o), speed(o.speed), angularSpeed(o.angularSpeed), stoppingDistance(o.stoppingDistance),
          radius(o.radius), updateRotation(o.updateRotation), isStopped(o.isStopped), steerByHeading(o.steerByHeading),
          avoidObstacles(o.avoidObstacles), crowdCentre_(o.crowdCentre_), crowdRadius_(o.crowdRadius_) {}

    float speed = 3.5f;          // world units per second
    float angularSpeed = 360;    // degrees per second
    float stoppingDistance = 0;  // arrival when this near the destination
    float radius = 0.5f;
    bool updateRotation = true;  // turn the object toward its travel
    bool isStopped = false;      // stopped where it is; keeps its destination
    bool steerByHeading = false;  // travel along the facing, turning at angularSpeed (see above)
    bool avoidObstacles = false;  // keep clear of NavObstacles (see above)

    // False, and nothing changes, when the agent is not active and enabled.
    bool SetDestination(Vec3 target);
    void ResetPath() { hasPath_ = false; }
    // Puts the object at `position` at once and forgets the path.
    bool Warp(Vec3 position);
    // The ground within `radius` of `centre` (its height ignored) is a crowd the agent passes
    // through (see above); a radius of 0 or less is no crowd.
    void SetCrowd(Vec3 centre, float radius);
    // Whether what stands at `point` is in the agent's crowd.
    bool InCrowd(Vec3 point) const;

    bool HasPath() const { return hasPath_; }
    Vec3 Destination() const { return destination_; }
    // Distance on the ground from the object to the destination (0 without a path).
    float RemainingDistance() const;
    // Has a path and is within stoppingDistance of its end.
    bool HasArrived() const;
    // Whether the agent walks this frame: a path, not stopped, not arrived.
    bool IsMoving() const;
    Vec3 Velocity() const { return velocity_; }

    // How near the stopping point counts as there.
    static constexpr float kArrivalSlack = 1e-4f;

    void OnCreate() override;
    void OnDisable() override { hasPath_ = false; velocity_ = {}; }

private:
    friend class NavigationSystem;
    bool hasPath_ = false;
    Vec3 destination_;
    Vec3 velocity_;
    Vec3 crowdCentre_;
    float crowdRadius_ = 0;
};

}  // namespace engine
