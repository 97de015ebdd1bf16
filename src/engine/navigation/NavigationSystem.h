// The navigation step of the frame: moves every active, enabled agent in creation order, then
// pushes moving agents out of the others' way.
#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class NavAgent;
class Runtime;

class NavigationSystem {
public:
    explicit NavigationSystem(Runtime& runtime);
    NavigationSystem(const NavigationSystem&) = delete;
    static NavigationSystem& Of(Runtime& runtime);

    void Register(NavAgent& agent);

private:
    void Step();
    Runtime& runtime_;
    std::vector<Handle<NavAgent>> agents_;
};

}  // namespace engine
