// A navigation agent's path and queries (see NavAgent.h).
#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
void NavAgent::OnCreate() { NavigationSystem::Of(runtime()).Register(*this); }

// Only x and z are checked, since distances to the destination ignore height. A refused target
// leaves the former path in force.
bool NavAgent::SetDestination(Vec3 target) {
    if (!IsActiveAndEnabled() || !std::isfinite(target.x) || !std::isfinite(target.z)) return false;
    destination_ = target;
    hasPath_ = true;
    return true;
}

bool NavAgent::Warp(Vec3 position) {
    // Unlike a destination, all three coordinates are written to the transform, so height must be
    // finite too. A refused warp keeps the path.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    transform().SetPosition(position);
    hasPath_ = false;
    velocity_ = {};
    return true;
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_) return 0;
    Vec3 p = transform().Position();
    return Vec3{destination_.x - p.x, 0, destination_.z - p.z}.Length();
}

void NavAgent::SetCrowd(Vec3 centre, float radius) {
    crowdCentre_ = {centre.x, 0, centre.z};
    // A centre or radius that is not finite turns the crowd off.
    const bool finite = std::isfinite(radius) && std::isfinite(centre.x) && std::isfinite(centre.z);
    crowdRadius_ = finite ? std::max(0.0f, radius) : 0;
}

bool NavAgent::InCrowd(Vec3 point) const {
    // Without this test a point exactly on the centre would pass the comparison below even with no
    // crowd, as 0 <= 0.
    if (crowdRadius_ <= 0) return false;
    const float dx = point.x - crowdCentre_.x, dz = point.z - crowdCentre_.z;
    return dx * dx + dz * dz <= crowdRadius_ * crowdRadius_;
}

// The path is tested first because RemainingDistance is also 0 without one.
bool NavAgent::HasArrived() const { return hasPath_ && RemainingDistance() <= stoppingDistance + kArrivalSlack; }

bool NavAgent::IsMoving() const { return IsActiveAndEnabled() && hasPath_ && !isStopped && !HasArrived(); }

}  // namespace engine
