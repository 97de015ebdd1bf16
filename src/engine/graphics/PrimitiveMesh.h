// The unit primitives of the world's shapes as plain triangle lists (three corners each, wound so
// that the cross product of the first two edges points out of the solid): a box, a cylinder and a
// cone standing on the y axis, a low-poly sphere and a plane facing up, each filling the cube from
// -0.5 to 0.5 (the plane lies in it at y = 0). Made once per kind and number of sides.
#pragma once

#include <vector>

#include "engine/graphics/Shape.h"
#include "engine/math/Vec.h"

namespace engine {

class PrimitiveMesh {
public:
    // The triangles of `kind` with `segments` sides (round kinds; clamped to 3..32).
    static const std::vector<Vec3>& Get(Shape::Kind kind, int segments);
    // Builders (Get caches their results).
    static void Build(Shape::Kind kind, int segments, std::vector<Vec3>& out);
};

}  // namespace engine
