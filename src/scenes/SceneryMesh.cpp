// Baking a country's scenery (see SceneryMesh.h).
#include "scenes/SceneryMesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/Quat.h"

namespace scenes {
namespace {
// How deep a prop is sunk into the ground per unit of the slope under its reach.
constexpr float kSinkPerSlope = 0.8f;
// A face whose normal points this nearly straight down faces the ground.
constexpr float kFacingDown = 0.99f;
}  // namespace

std::shared_ptr<const engine::Mesh> SceneryMesh::Build(const std::vector<PlacedProp>& props,
                                                       const FieldDressing::Field& field, const FieldTerrain& terrain) {
    std::map<const FieldDressing::PropKind*, std::shared_ptr<const engine::Mesh>> baked;
    std::size_t total = 0;
    for (const PlacedProp& p : props) {
        auto& mesh = baked[p.kind];
        if (!mesh) {
            std::vector<engine::Shape> shapes;
            shapes.reserve(p.kind->shapes.size());
            for (const FieldDressing::PropShape& s : p.kind->shapes) {
                shapes.push_back(s.shape);
                shapes.back().color = FieldDressing::ShapeColor(s, field);
            }
            // The cameras look down on the field: faces turned to the ground (the flat bottoms of
            // trunks, cones and stones) are never seen, and are left out.
            const auto all = engine::Mesh::FromShapes(shapes);
            std::vector<engine::MeshVertex> seen;
            seen.reserve(all->Vertices().size());
            for (std::size_t i = 0; i + 2 < all->Vertices().size(); i += 3)
                if (all->Vertices()[i].normal.y > -kFacingDown)
                    seen.insert(seen.end(), all->Vertices().begin() + i, all->Vertices().begin() + i + 3);
            mesh = engine::Mesh::FromVertices(std::move(seen));
        }
        total += mesh->Vertices().size();
    }
    std::vector<engine::MeshVertex> out;
    out.reserve(total);
    for (const PlacedProp& p : props) {
        const engine::Mesh& mesh = *baked[p.kind];
        const engine::Quat turn = engine::Quat::Euler({0, p.turn, 0});
        // On a slope the prop stands as deep as the ground falls away under its reach.
        const float reach = std::max(p.kind->radius * p.scale * 0.5f, 0.2f);
        const float ground = terrain.HeightAt(p.at);
        float low = ground;
        for (engine::Vec2 d :
             {engine::Vec2{reach, 0}, engine::Vec2{-reach, 0}, engine::Vec2{0, reach}, engine::Vec2{0, -reach}})
            low = std::min(low, terrain.HeightAt(p.at + d));
        const engine::Vec3 at{p.at.x, ground - (ground - low) * kSinkPerSlope, p.at.y};
        for (const engine::MeshVertex& v : mesh.Vertices()) {
            engine::MeshVertex w = v;
            w.position = turn * (v.position * p.scale) + at;
            w.normal = turn * v.normal;
            w.color = {std::min(v.color.r * p.shade, 1.0f), std::min(v.color.g * p.shade, 1.0f),
                       std::min(v.color.b * p.shade, 1.0f), v.color.a};
            out.push_back(w);
        }
    }
    return engine::Mesh::FromVertices(std::move(out));
}

}  // namespace scenes
