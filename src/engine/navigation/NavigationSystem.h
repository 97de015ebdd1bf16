// The navigation step of the frame: moves every active, enabled agent in creation order, then
// pushes moving agents out of the others' way, then pushes the agents that avoid obstacles out of
// the active, enabled obstacles; what stands in an agent's crowd does not push it.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec.h"

namespace engine {

class NavAgent;
class NavObstacle;
class Runtime;

class NavigationSystem {
public:
    explicit NavigationSystem(Runtime& runtime);
    NavigationSystem(const NavigationSystem&) = delete;
    static NavigationSystem& Of(Runtime& runtime);

    void Register(NavAgent& agent);
    void Register(NavObstacle& obstacle);

private:
    void Step();
    Runtime& runtime_;
    std::vector<Handle<NavAgent>> agents_;
    std::vector<Handle<NavObstacle>> obstacles_;
    // The step's working lists, kept to spare a fight's frames their allocations.
    std::vector<NavAgent*> live_;
    std::vector<char> moving_;
    std::vector<Vec3> ground_;  // each live agent's position on the ground, kept current as it is pushed
    // The live obstacles and where they stand on the ground, taken once a step: only a pushed
    // agent moves one (itself, or one it carries), and then that one is taken again.
    struct StandingObstacle {
        NavObstacle* obstacle;
        Vec3 ground;
    };
    std::vector<StandingObstacle> standing_;
};

}  // namespace engine
