// The matrices that place the world's meshes and look at them (the primitives themselves are
// checked with the engine's meshes).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "render/Mat4.h"

namespace {
using engine::Vec3;

// Checks the matrix code against known answers. A parent's pose times its child's has to move
// points where the engine's transforms move them, and a view times the pose of the same place and
// turn has to give the identity. The projection is tested with points on the edges of the view,
// which land at plus or minus 1 once divided by w.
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
    // In a 4 x 4 matrix the diagonal entries sit at 0, 5, 10 and 15, the multiples of 5, where the
    // identity has its ones.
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
    // Half of the 60 degree field gives t of about 0.577, so at depth 10 the top edge is at y =
    // 5.77 and, with an aspect of 0.5, the right edge at x = 2.89.
    float t = std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(ndc({0, 10 * t, 10}).y, 1, 1e-5) << "the top edge of the field of view";
    EXPECT_NEAR(ndc({10 * t * 0.5f, 0, 10}).x, 1, 1e-5) << "the right edge, by the aspect";
}

}  // namespace
