// A half-line in world space: from an origin along a unit direction.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 Point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
