// The world's geometry: closed primitives whose faces all turn outward (the renderer culls the
// others), and the matrices that place them and look at them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "render/Mat4.h"
#include "render/PrimitiveMesh.h"

namespace {
using engine::Shape;
using engine::Vec3;

TEST(PrimitiveMesh, EverySolidIsClosedAndEveryFaceTurnsOutward) {
    for (Shape::Kind kind : {Shape::Kind::Box, Shape::Kind::Cylinder, Shape::Kind::Cone, Shape::Kind::Sphere}) {
        for (int sides : {3, 8, 32}) {
            const auto& mesh = render::PrimitiveMesh::Get(kind, sides);
            ASSERT_FALSE(mesh.empty());
            ASSERT_EQ(mesh.size() % 3, 0u);
            // Every edge a->b must be met once the other way round by a neighbouring face.
            auto key = [](Vec3 p) {
                return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
            };
            std::map<std::pair<decltype(key(Vec3{})), decltype(key(Vec3{}))>, int> edges;
            for (size_t i = 0; i < mesh.size(); i += 3) {
                Vec3 a = mesh[i], b = mesh[i + 1], c = mesh[i + 2];
                Vec3 n = Vec3::Cross(b - a, c - a);
                Vec3 centre = (a + b + c) / 3;
                EXPECT_GT(Vec3::Dot(n, centre), 0) << "kind " << int(kind) << " sides " << sides << " face " << i / 3;
                for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) edges[{key(p), key(q)}]++;
                for (Vec3 p : {a, b, c}) {
                    EXPECT_LE(std::abs(p.x), 0.5f + 1e-5f);
                    EXPECT_LE(std::abs(p.y), 0.5f + 1e-5f);
                    EXPECT_LE(std::abs(p.z), 0.5f + 1e-5f);
                }
            }
            for (auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1) << "kind " << int(kind) << ": an edge used twice the same way";
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "kind " << int(kind) << ": an open edge";
            }
        }
    }
    const auto& plane = render::PrimitiveMesh::Get(Shape::Kind::Plane, 8);
    for (size_t i = 0; i < plane.size(); i += 3)
        EXPECT_GT(Vec3::Cross(plane[i + 1] - plane[i], plane[i + 2] - plane[i]).y, 0) << "the plane faces up";
}

TEST(Mat4, APoseMatchesTheTransformsAndTheViewUndoesTheCamerasPose) {
    engine::GameObject parent("P");
    auto& child = parent.AddChild("C");
    parent.transform().SetPosition({3, -2, 5});
    parent.transform().SetEulerAngles({20, 130, -40});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalEulerAngles({-60, 10, 75});
    child.transform().SetLocalScale({0.5f, 3, 1.25f});
    auto pose = [](const engine::Transform& t) {
        return render::Mat4::Pose(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    };
    render::Mat4 world = pose(parent.transform()) * pose(child.transform());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{-0.3f, 0.7f, 2.0f}}) {
        Vec3 expected = child.transform().TransformPoint(p), got = world.TransformPoint(p);
        EXPECT_NEAR(got.x, expected.x, 1e-4);
        EXPECT_NEAR(got.y, expected.y, 1e-4);
        EXPECT_NEAR(got.z, expected.z, 1e-4);
    }
    engine::Quat q = engine::Quat::Euler({35, -70, 5});
    render::Mat4 id = render::Mat4::View({4, 9, -6}, q) * render::Mat4::Pose({4, 9, -6}, q, {1, 1, 1});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], i % 5 == 0 ? 1 : 0, 1e-5);
}

TEST(Mat4, ThePerspectiveLooksAlongPlusZFromNearToFar) {
    render::Mat4 p = render::Mat4::Perspective(60, 0.5f, 0.5f, 100);
    auto ndc = [&](Vec3 v) {
        auto c = p.Transform(v);
        return Vec3{c.x / c.w, c.y / c.w, c.z / c.w};
    };
    EXPECT_NEAR(ndc({0, 0, 0.5f}).z, -1, 1e-5);
    EXPECT_NEAR(ndc({0, 0, 100}).z, 1, 1e-4);
    float t = std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(ndc({0, 10 * t, 10}).y, 1, 1e-5) << "the top edge of the field of view";
    EXPECT_NEAR(ndc({10 * t * 0.5f, 0, 10}).x, 1, 1e-5) << "the right edge, by the aspect";
}

}  // namespace
