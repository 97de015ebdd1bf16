// A shape on a scene object that the pointer can tap in the world: a box or a sphere in the
// object's local space (moved, turned and scaled with it). A tap goes to the components of the
// collider's own object (Component::OnTap).
#pragma once

#include <optional>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Collider : public ComponentOf<Collider> {
public:
    enum class Shape { Box, Sphere };
    Shape shape = Shape::Box;
    Vec3 center{};          // local
    Vec3 size{1, 1, 1};     // box, local
    float radius = 0.5f;    // sphere, local; scaled by the object's largest scale axis

    // Distance along the ray to where it enters the shape (0 when it starts inside).
    std::optional<float> Raycast(const Ray& ray) const;
    Vec3 WorldCenter() const;
};

}  // namespace engine
