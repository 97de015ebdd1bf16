// The world of one frame, as the GPU draws it:
//  - the solids as a draw list: one instance per drawn mesh (its world matrix, tint and overlay),
//    sorted into groups that share a mesh, so a group is drawn with as few calls as the shader's
//    room for instances allows; the meshes themselves stay on the GPU between frames;
//  - the units' soft shadows on the ground, built as world-space quads each frame, drawn over the
//    solids' depth in one call;
//  - the see-through particles, built as world-space triangles each frame, drawn after the solids.
// Clearing keeps the storage, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class Mesh;
}

namespace render {

struct WorldVertex {
    float x, y, z;
    std::uint32_t color;  // RGBA8
};

// A corner of a shadow's quad: its place on the ground, where it lies in the blob (u, v from -1 to
// 1 across the ellipse; the blob fades out towards the rim) and the blob's colour.
struct ShadowVertex {
    float x, y, z;
    float u, v;
    std::uint32_t color;  // RGBA8
};

// What the mesh shader reads per instance, five vec4s: the world matrix's top three rows (object
// to world space, affine), the tint and the overlay.
struct MeshInstance {
    float rows[12];
    engine::Color tint{1, 1, 1, 1};
    engine::Color overlay{1, 1, 1, 0};

    engine::Vec3 Transform(engine::Vec3 p) const {
        return {rows[0] * p.x + rows[1] * p.y + rows[2] * p.z + rows[3],
                rows[4] * p.x + rows[5] * p.y + rows[6] * p.z + rows[7],
                rows[8] * p.x + rows[9] * p.y + rows[10] * p.z + rows[11]};
    }
};
static_assert(sizeof(MeshInstance) == 20 * sizeof(float), "five vec4s per instance");

struct MeshGroup {
    const engine::Mesh* mesh = nullptr;  // held by the scene's renderers: read it before the scene changes
    std::uint32_t first = 0, count = 0;  // the group's range of WorldBatch::instances
    bool mirrored = false;  // the matrices turn the mesh inside out: its triangles wind the other way
};

struct WorldBatch {
    std::vector<MeshInstance> instances;  // in group order
    std::vector<MeshGroup> groups;
    std::vector<ShadowVertex> shadows;  // six corners (two triangles) a blob
    std::vector<WorldVertex> transparent;

    bool Empty() const { return groups.empty() && transparent.empty() && shadows.empty(); }
    void Clear() {
        instances.clear();
        groups.clear();
        shadows.clear();
        transparent.clear();
    }
};

}  // namespace render
