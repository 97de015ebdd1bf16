// Something standing on the flat battlefield that agents asking for it walk around: a circle of
// `radius` on the ground at the object's position. Obstacles never move on their own and are never
// pushed. Only agents with `avoidObstacles` set take them into account (NavAgent.h); other agents
// walk through them as before. An obstacle that is inactive or disabled is not there.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class NavObstacle : public ComponentOf<NavObstacle> {
public:
    float radius = 0.5f;  // world units on the ground

    void OnCreate() override;
};

}  // namespace engine
