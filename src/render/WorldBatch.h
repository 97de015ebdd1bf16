// The world's triangles for one frame, already in world space and lit (flat shading is baked into
// each triangle's colour): the opaque solids, and the see-through particles drawn after them.
// Clearing keeps the storage, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace render {

struct WorldVertex {
    float x, y, z;
    std::uint32_t color;  // RGBA8
};

struct WorldBatch {
    std::vector<WorldVertex> opaque;
    std::vector<WorldVertex> transparent;
    void Clear() {
        opaque.clear();
        transparent.clear();
    }
};

}  // namespace render
