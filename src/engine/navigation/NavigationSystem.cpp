// The navigation step: walking, turning, keeping apart (see NavigationSystem.h).
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"

namespace engine {
namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Turns `current` toward facing `direction` on the ground, by at most `maxDegrees`.
Quat TurnToward(Quat current, Vec3 direction, float maxDegrees) {
    Quat target = Quat::LookRotation(direction);
    float angle = Quat::Angle(current, target);
    if (angle <= maxDegrees || angle < 1e-3f) return target;
    return Quat::Slerp(current, target, maxDegrees / angle);
}
}  // namespace

NavigationSystem::NavigationSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHandler(Phase::Navigation, [this] { Step(); });
}

NavigationSystem& NavigationSystem::Of(Runtime& runtime) { return runtime.Extension<NavigationSystem>(); }

void NavigationSystem::Register(NavAgent& a) { agents_.emplace_back(a); }

void NavigationSystem::Step() {
    std::erase_if(agents_, [](auto& h) { return !h; });
    float dt = runtime_.time().deltaTime;
    std::vector<NavAgent*> live;
    for (auto& h : agents_)
        if (NavAgent* a = h.Get(); a && a->IsActiveAndEnabled()) live.push_back(a);

    std::vector<bool> moving(live.size(), false);
    for (size_t i = 0; i < live.size(); ++i) {
        NavAgent& a = *live[i];
        a.velocity_ = {};
        if (!a.IsMoving() || dt <= 0) continue;
        moving[i] = true;
        Transform& t = a.transform();
        Vec3 p = t.Position();
        Vec3 to = Flat(a.destination_ - p);
        float dist = to.Length();
        float reach = dist - a.stoppingDistance;
        float travel = std::min(std::max(0.0f, a.speed) * dt, reach);
        if (travel <= 0) continue;
        Vec3 dir = to / dist;
        // The last step lands exactly on the stopping point.
        Vec3 next = travel >= reach - NavAgent::kArrivalSlack ? Vec3{a.destination_.x, p.y, a.destination_.z} - dir * a.stoppingDistance
                                    : p + dir * travel;
        t.SetPosition(next);
        a.velocity_ = dir * (travel / dt);
        if (a.updateRotation) t.SetRotation(TurnToward(t.Rotation(), dir, std::max(0.0f, a.angularSpeed) * dt));
    }

    // Keep apart: a moving agent that overlaps another is pushed out along the line between them
    // (half each when both move), by at most its own step of this frame.
    for (size_t i = 0; i < live.size(); ++i) {
        if (!moving[i]) continue;
        NavAgent& a = *live[i];
        Vec3 push{};
        Vec3 pa = Flat(a.transform().Position());
        for (size_t j = 0; j < live.size(); ++j) {
            if (j == i) continue;
            NavAgent& b = *live[j];
            Vec3 d = pa - Flat(b.transform().Position());
            float dist = d.Length();
            float overlap = a.radius + b.radius - dist;
            if (overlap <= 0) continue;
            Vec3 away = dist > 1e-5f ? d / dist : Vec3{std::cos(i * 2.39996f), 0, std::sin(i * 2.39996f)};
            push += away * (overlap * (moving[j] ? 0.5f : 1.0f));
        }
        float len = push.Length();
        float limit = std::max(0.0f, a.speed) * dt;
        if (len <= 1e-6f) continue;
        if (len > limit) push = push * (limit / len);
        a.transform().SetPosition(a.transform().Position() + push);
    }
}

}  // namespace engine
