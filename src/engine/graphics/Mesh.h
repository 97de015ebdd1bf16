// A solid's triangles in its object's space, made once and shared: every copy of a soldier's
// template draws the same mesh, and the renderer keeps each mesh on the GPU (by its id) for as long
// as something draws it. Three vertices per triangle, wound so that the cross product of the first
// two edges points out of the solid; each vertex carries its face's normal (flat shading) and its
// colour. A normal of (0, 0, 0) marks an unlit vertex, drawn in its plain colour (glows, effects).
//
//   auto mesh = engine::Mesh::FromShapes(shapes);   // a list of primitives baked into one mesh
//   object.AddComponent<engine::MeshRenderer>().mesh = mesh;
//
// A mesh never changes once made; an empty one (no visible shape) draws nothing and has its
// bounds at the origin.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Shape.h"
#include "engine/math/Vec.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // (0, 0, 0): unlit
    Color color;
};

class Mesh {
public:
    // Bakes the visible shapes (kind, colour, size, offset, rotation, segments, flatShading) into one
    // mesh in their common object space, with flat per-face normals. A shape with a negative size
    // along an odd number of axes is a mirror image: its faces are turned back outward.
    static std::shared_ptr<const Mesh> FromShapes(const std::vector<Shape>& shapes);
    // Triangles as given (three vertices each; a trailing incomplete triangle is dropped).
    static std::shared_ptr<const Mesh> FromVertices(std::vector<MeshVertex> vertices);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    // Unique per mesh made in this process (never 0).
    std::uint64_t Id() const { return id_; }
    Vec3 BoundsMin() const { return min_; }
    Vec3 BoundsMax() const { return max_; }

private:
    explicit Mesh(std::vector<MeshVertex> vertices);
    std::vector<MeshVertex> vertices_;
    std::uint64_t id_;
    Vec3 min_{}, max_{};
};

}  // namespace engine
