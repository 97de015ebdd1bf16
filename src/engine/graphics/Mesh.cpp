// Meshes baked from shapes or given triangles (see Mesh.h).
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/PrimitiveMesh.h"
#include "engine/math/Quat.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;  // the engine runs on one thread
}

Mesh::Mesh(std::vector<MeshVertex> vertices) : vertices_(std::move(vertices)), id_(g_nextId++) {
    // Integer division drops the incomplete triangle: 7 vertices become 6.
    vertices_.resize(vertices_.size() / 3 * 3);
    if (vertices_.empty()) return;
    min_ = max_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        min_ = {std::min(min_.x, v.position.x), std::min(min_.y, v.position.y), std::min(min_.z, v.position.z)};
        max_ = {std::max(max_.x, v.position.x), std::max(max_.y, v.position.y), std::max(max_.z, v.position.z)};
    }
}

std::shared_ptr<const Mesh> Mesh::FromVertices(std::vector<MeshVertex> vertices) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const Mesh>(new Mesh(std::move(vertices)));
}

std::shared_ptr<const Mesh> Mesh::FromShapes(const std::vector<Shape>& shapes) {
    std::vector<MeshVertex> out;
    size_t total = 0;
    for (const Shape& s : shapes)
        if (s.visible) total += PrimitiveMesh::Get(s.kind, s.segments).size();
    out.reserve(total);
    for (const Shape& s : shapes) {
        if (!s.visible) continue;
        const Quat turn = Quat::Euler(s.rotation);
        // Scales first, then turns, then moves, so the size applies along the shape's own axes.
        auto place = [&](Vec3 p) { return turn * p.Scaled(s.size) + s.offset; };
        // A size of (-1, 1, 1) mirrors the shape; (-1, -1, 1) is only a half turn and has a
        // positive product, so its winding is kept.
        const bool mirrored = s.size.x * s.size.y * s.size.z < 0;
        const std::vector<Vec3>& unit = PrimitiveMesh::Get(s.kind, s.segments);
        for (size_t i = 0; i + 2 < unit.size(); i += 3) {
            Vec3 a = place(unit[i]), b = place(unit[i + 1]), c = place(unit[i + 2]);
            if (mirrored) std::swap(b, c);
            // Taken from the placed and reordered corners, so the normal is right under uneven
            // scaling and follows the final winding. Without flat shading the zero normal marks
            // the vertex as unlit.
            Vec3 n = s.flatShading ? Vec3::Cross(b - a, c - a).Normalized() : Vec3{};
            out.push_back({a, n, s.color});
            out.push_back({b, n, s.color});
            out.push_back({c, n, s.color});
        }
    }
    return FromVertices(std::move(out));
}

}  // namespace engine
