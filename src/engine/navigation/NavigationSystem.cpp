// The navigation step: walking, turning, keeping apart (see NavigationSystem.h).
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"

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
void NavigationSystem::Register(NavObstacle& o) { obstacles_.emplace_back(o); }

void NavigationSystem::Step() {
    std::erase_if(agents_, [](auto& h) { return !h; });
    float dt = runtime_.time().deltaTime;
    std::vector<NavAgent*>& live = live_;
    live.clear();
    for (auto& h : agents_)
        if (NavAgent* a = h.Get(); a && a->IsActiveAndEnabled()) live.push_back(a);

    std::vector<char>& moving = moving_;
    moving.assign(live.size(), 0);
    for (size_t i = 0; i < live.size(); ++i) {
        NavAgent& a = *live[i];
        a.velocity_ = {};
        if (!a.IsMoving() || dt <= 0) continue;
        moving[i] = 1;
        Transform& t = a.transform();
        Vec3 p = t.Position();
        Vec3 to = Flat(a.destination_ - p);
        float dist = to.Length();
        float reach = dist - a.stoppingDistance;
        float travel = std::min(std::max(0.0f, a.speed) * dt, reach);
        if (travel <= 0) continue;
        Vec3 dir = to / dist;
        if (a.steerByHeading) {
            // Turn first, then travel along the new facing, slower the farther off the destination it lies.
            t.SetRotation(TurnToward(t.Rotation(), dir, std::max(0.0f, a.angularSpeed) * dt));
            Vec3 heading = Flat(t.Forward());
            const float headingLength = heading.Length();
            heading = headingLength > 1e-5f ? heading / headingLength : dir;
            const float along = heading.x * dir.x + heading.z * dir.z;  // cosine of the angle off
            travel *= std::max(0.0f, along);
            if (travel <= 0) continue;
            if (travel >= reach - NavAgent::kArrivalSlack && along > 0.999f) {
                t.SetPosition(Vec3{a.destination_.x, p.y, a.destination_.z} - dir * a.stoppingDistance);
            } else {
                t.SetPosition(p + heading * travel);
            }
            a.velocity_ = heading * (travel / dt);
            continue;
        }
        // The last step lands exactly on the stopping point.
        Vec3 next = travel >= reach - NavAgent::kArrivalSlack ? Vec3{a.destination_.x, p.y, a.destination_.z} - dir * a.stoppingDistance
                                    : p + dir * travel;
        t.SetPosition(next);
        a.velocity_ = dir * (travel / dt);
        if (a.updateRotation) t.SetRotation(TurnToward(t.Rotation(), dir, std::max(0.0f, a.angularSpeed) * dt));
    }

    // Keep apart: a moving agent that overlaps another is pushed out along the line between them
    // (half each when both move), by at most its own step of this frame; one standing still in its
    // crowd does not push it. Agents are pushed in turn, each against where the others stand by then.
    std::vector<Vec3>& ground = ground_;
    ground.resize(live.size());
    for (size_t i = 0; i < live.size(); ++i) ground[i] = Flat(live[i]->transform().Position());
    for (size_t i = 0; i < live.size(); ++i) {
        if (!moving[i]) continue;
        NavAgent& a = *live[i];
        Vec3 push{};
        Vec3 pa = ground[i];
        for (size_t j = 0; j < live.size(); ++j) {
            if (j == i) continue;
            NavAgent& b = *live[j];
            Vec3 d = pa - ground[j];
            const float reach = a.radius + b.radius;
            const float far = reach * 1.0001f + 1e-6f;
            if (d.x * d.x + d.z * d.z > far * far) continue;  // far apart: no overlap
            if (!moving[j] && a.InCrowd(ground[j])) continue;  // standing in its crowd
            float dist = d.Length();
            float overlap = reach - dist;
            if (overlap <= 0) continue;
            Vec3 away = dist > 1e-5f ? d / dist : Vec3{std::cos(i * 2.39996f), 0, std::sin(i * 2.39996f)};
            push += away * (overlap * (moving[j] ? 0.5f : 1.0f));
        }
        float len = push.Length();
        float limit = std::max(0.0f, a.speed) * dt;
        if (len <= 1e-6f) continue;
        if (len > limit) push = push * (limit / len);
        a.transform().SetPosition(a.transform().Position() + push);
        ground[i] = Flat(a.transform().Position());
    }

    // Keep clear of obstacles: the same push, for the agents that ask for it, against obstacles
    // that never give way (but those of the agent's crowd).
    std::erase_if(obstacles_, [](auto& h) { return !h; });
    if (obstacles_.empty()) return;
    std::vector<StandingObstacle>& standing = standing_;
    standing.clear();
    for (auto& h : obstacles_)
        if (NavObstacle* o = h.Get(); o && o->IsActiveAndEnabled())
            standing.push_back({o, Flat(o->transform().Position())});
    for (size_t i = 0; i < live.size(); ++i) {
        NavAgent& a = *live[i];
        if (!moving[i] || !a.avoidObstacles) continue;
        Vec3 pa = Flat(a.transform().Position());
        Vec3 push{};
        for (const StandingObstacle& s : standing) {
            NavObstacle* o = s.obstacle;
            if (&o->gameObject() == &a.gameObject()) continue;
            Vec3 d = pa - s.ground;
            const float reach = a.radius + o->radius;
            if (d.x * d.x + d.z * d.z >= reach * reach || a.InCrowd(s.ground)) continue;
            float dist = d.Length();
            Vec3 away = dist > 1e-5f ? d / dist : Vec3{std::cos(i * 2.39996f), 0, std::sin(i * 2.39996f)};
            push += away * (reach - dist);
        }
        float len = push.Length();
        float limit = std::max(0.0f, a.speed) * dt;
        if (len <= 1e-6f) continue;
        if (len > limit) push = push * (limit / len);
        a.transform().SetPosition(a.transform().Position() + push);
        for (StandingObstacle& s : standing)
            for (const GameObject* o = &s.obstacle->gameObject(); o; o = o->Parent())
                if (o == &a.gameObject()) {
                    s.ground = Flat(s.obstacle->transform().Position());
                    break;
                }
    }
}

}  // namespace engine
