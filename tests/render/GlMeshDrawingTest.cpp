// The world's meshes drawn with GL ES 2 for real, on a window-less context: a mesh is lit by the
// sun in the shader as the look says (ambient plus diffuse along the face's normal), tinted, covered
// by its overlay, drawn in its plain colour when unlit, and still seen from outside when mirrored;
// it is uploaded once however many frames and copies draw it, many copies share a few draw calls,
// and its buffer is freed once nothing has drawn it for a while. Skipped on machines where no such
// context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "platform/desktop/HeadlessGl.h"
#include "render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {
using engine::Color;
using engine::Vec3;

constexpr int kSize = 200;

struct GlMeshes : ::testing::Test, test::EngineFixture {
    platform::HeadlessGl gl;
    render::Renderer renderer;
    render::RenderStyle style;  // the look the renderer reads
    std::vector<std::uint8_t> rgba;

    void SetUp() override {
        std::string error;
        if (!gl.Open(kSize, kSize, error)) GTEST_SKIP() << "no window-less GL ES 2 context: " << error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(renderer.Init(test::AssetsDir(), error, warnings)) << error;
        render::FontAtlas font;
        engine::SpriteLibrary sprites;
        ASSERT_TRUE(render::Renderer::LoadAssets(test::AssetsDir(), font, sprites, style, error, warnings)) << error;
        rt.screen().width = rt.screen().height = kSize;
    }
    // A camera at (0, 0, -8) looking along +z, and what `build` adds.
    void Scene(const std::function<void(engine::Scene&)>& build) {
        Load([&](engine::Scene& s) {
            auto& cam = s.CreateObject("Camera");
            cam.transform().SetPosition({0, 0, -8});
            cam.AddComponent<engine::Camera>().fieldOfView = 60;
            build(s);
        });
    }
    engine::MeshRenderer& Add(engine::Scene& s, std::shared_ptr<const engine::Mesh> mesh, Vec3 at,
                              Vec3 scale = {1, 1, 1}) {
        auto& o = s.CreateObject("Mesh");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        return r;
    }
    void Draw() {
        renderer.Draw(rt, kSize, kSize);
        renderer.ReadPixels(kSize, kSize, rgba);
    }
    // The pixel where the world point `p` is drawn.
    std::array<int, 3> At(Vec3 p) {
        render::Vec4 c = renderer.Builder().ViewProjection().Transform(p);
        int x = static_cast<int>((c.x / c.w + 1) * 0.5f * kSize), y = static_cast<int>((c.y / c.w + 1) * 0.5f * kSize);
        const std::uint8_t* px = &rgba[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
        return {px[0], px[1], px[2]};
    }
};

void ExpectColour(std::array<int, 3> got, Color want, const char* what) {
    EXPECT_NEAR(got[0], want.r * 255, 3) << what;
    EXPECT_NEAR(got[1], want.g * 255, 3) << what;
    EXPECT_NEAR(got[2], want.b * 255, 3) << what;
}

TEST_F(GlMeshes, MeshesAreLitTintedCoveredByTheirOverlayAndSeenFromOutsideWhenMirrored) {
    engine::Shape white;
    white.color = {1, 1, 1, 1};
    auto lit = engine::Mesh::FromShapes({white});
    white.flatShading = false;
    white.color = {0.2f, 0.9f, 0.4f, 1};
    auto unlit = engine::Mesh::FromShapes({white});
    Scene([&](engine::Scene& s) {
        Add(s, lit, {-3, 0, 0}).tint = {1, 0.5f, 0.25f, 1};
        Add(s, lit, {-1, 0, 0}).overlay = {1, 0, 0, 0.5f};
        Add(s, lit, {1, 0, 0}, {-1, 1, 1});
        Add(s, unlit, {3, 0, 0});
    });
    Draw();
    // The faces towards the camera turn to -z.
    const Vec3 sun = (-style.lightDirection).Normalized();
    const float light = style.ambient + style.diffuse * std::max(0.0f, -sun.z);
    ExpectColour(At({-3, 0, -0.5f}), {light, light * 0.5f, light * 0.25f}, "lit and tinted");
    ExpectColour(At({-1, 0, -0.5f}), {(light + 1) * 0.5f, light * 0.5f, light * 0.5f}, "half covered in red");
    ExpectColour(At({1, 0, -0.5f}), {light, light, light}, "mirrored: its outside, lit as the others");
    ExpectColour(At({3, 0, -0.5f}), white.color, "unlit: its plain colour");
}

TEST_F(GlMeshes, AMeshIsUploadedOnceItsCopiesShareDrawCallsAndItsBufferIsFreedWhenNoLongerDrawn) {
    auto box = engine::Mesh::FromShapes({engine::Shape{}});
    std::vector<engine::MeshRenderer*> copies;
    const int count = 100;
    Scene([&](engine::Scene& s) {
        for (int i = 0; i < count; ++i)
            copies.push_back(&Add(s, box, {-4 + 8.0f * i / count, 0, 0}, {0.05f, 0.05f, 0.05f}));
    });
    const auto& backend = renderer.Backend();
    Draw();
    EXPECT_GT(backend.UploadedMeshVertices(), 0u);
    EXPECT_LE(backend.UploadedMeshVertices(), box->Vertices().size() * backend.InstancesPerDraw());
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_EQ(backend.UploadedMeshVertices(), 0u) << "frame " << frame << ": the mesh is on the GPU";
    }
    EXPECT_EQ(backend.MeshBuffers(), 1u);
    const int perDraw = backend.InstancesPerDraw();
    EXPECT_EQ(renderer.DrawCalls(), 1 + (count + perDraw - 1) / perDraw) << "the sky, then the copies";
    EXPECT_NE(At({-4, 0, 0}), At({-4, 0.5f, 0})) << "the first copy is drawn";
    EXPECT_NE(At({4 - 8.0f / count, 0, 0}), At({4 - 8.0f / count, 0.5f, 0})) << "and the last";

    for (auto* c : copies) c->visible = false;
    for (std::uint64_t frame = 0; frame < render::GlesBackend::kKeepUnusedFrames + 61; ++frame) Draw();
    EXPECT_EQ(backend.MeshBuffers(), 0u) << "freed after a while unused";
    for (auto* c : copies) c->visible = true;
    Draw();
    EXPECT_EQ(backend.MeshBuffers(), 1u) << "and uploaded again when it shows again";
    EXPECT_GT(backend.UploadedMeshVertices(), 0u);
}

}  // namespace
