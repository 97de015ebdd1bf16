// Rays against the colliders of the world: the nearest active, enabled collider a ray meets, in
// the active scene and among the objects that survive loads (ties go to the earlier object).
#pragma once

#include <optional>

#include "engine/camera/Ray.h"

namespace engine {

class Collider;
class Runtime;

class WorldRaycaster {
public:
    struct Hit {
        Collider* collider = nullptr;
        float distance = 0;
        Vec3 point;
    };
    static std::optional<Hit> Raycast(Runtime& runtime, const Ray& ray);
};

}  // namespace engine
