// The world's draw list, built without GL: every drawn mesh renderer is one instance of its mesh
// with its world matrix (through the whole hierarchy), tint and overlay; renderers that must not
// show are left out; instances are grouped by mesh (mirrored ones apart, as they wind the other
// way) whatever order the scene holds them in; meshes outside the camera's view are culled.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "render/FrameBuilder.h"
#include "render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {
using engine::Color;
using engine::Vec3;

// Tests what the frame builder decides to draw, by reading its lists and not pixels. Scene loads a
// camera and whatever the test adds through Renderer, Build makes a frame from the current state,
// and the result holds a flat list of instances plus groups that each name a mesh and a range in
// that list. Tests keep pointers to components from the load, change them and build again, so what
// they compare has to come from the latest Build. The box and the cone are shared between
// renderers, and a group is recognised by its mesh's address.
struct DrawList : ::testing::Test, test::EngineFixture {
    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    std::unique_ptr<render::FrameBuilder> builder;
    std::shared_ptr<const engine::Mesh> box = engine::Mesh::FromShapes({engine::Shape{}});
    std::shared_ptr<const engine::Mesh> cone;

    // Unlike the box, the cone needs its shape's kind set first, so it is made here and not in its
    // member's initialiser.
    DrawList() {
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_TRUE(render::Renderer::LoadAssets(test::AssetsDir(), font, sprites, style, error, warnings)) << error;
        builder = std::make_unique<render::FrameBuilder>(font, sprites, style);
        engine::Shape c;
        c.kind = engine::Shape::Kind::Cone;
        cone = engine::Mesh::FromShapes({c});
    }
    // A camera at (0, 10, -10) looking at the origin, and what `build` adds.
    void Scene(const std::function<void(engine::Scene&)>& build) {
        Load([&](engine::Scene& s) {
            auto& cam = s.CreateObject("Camera");
            cam.transform().SetPosition({0, 10, -10});
            cam.transform().LookAt({0, 0, 0});
            cam.AddComponent<engine::Camera>();
            build(s);
        });
    }
    engine::MeshRenderer& Renderer(engine::Scene& s, const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                                   Vec3 at = {}, engine::GameObject* parent = nullptr) {
        // The position is local: under a parent it is relative to that parent, and without one it
        // is the place in the world.
        auto& o = s.CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        return r;
    }
    const render::WorldBatch& Build() {
        builder->Build(rt, 540, 960);
        return builder->World();
    }
};

// Compares by component with a small tolerance, because the matrix and the transforms reach the
// same point through different float arithmetic.
void ExpectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST_F(DrawList, AnInstanceCarriesTheWorldMatrixOfTheWholeHierarchyItsTintAndItsOverlay) {
    engine::MeshRenderer* part = nullptr;
    Scene([&](engine::Scene& s) {
        auto& unit = s.CreateObject("Unit");
        unit.transform().SetPosition({1, 0, 2});
        unit.transform().SetEulerAngles({0, 90, 0});
        unit.transform().SetLocalScale({2, 2, 2});
        // Moved, turned and scaled under a parent that is itself moved, turned and scaled, so
        // leaving out any step of the hierarchy would shift the points compared below.
        part = &Renderer(s, "Arm", box, {0, 1, 0.5f}, &unit);
        part->transform().SetLocalEulerAngles({30, 0, 0});
        part->transform().SetLocalScale({1, 0.5f, 1});
        part->tint = {0.3f, 0.2f, 0.1f, 1};
        part->overlay = {1, 1, 1, 0.6f};
    });
    const auto& w = Build();
    ASSERT_EQ(w.instances.size(), 1u);
    const render::MeshInstance& i = w.instances[0];
    // The origin tests the translation alone; the other two points bring in the rotation and the
    // uneven scale.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0.5f, 0.5f, 0.5f}, Vec3{-0.5f, 0.2f, 0.1f}})
        ExpectNear(i.Transform(p), part->transform().TransformPoint(p), "a corner where the transforms put it");
    EXPECT_EQ(i.tint, part->tint);
    EXPECT_EQ(i.overlay, part->overlay);
    EXPECT_EQ(builder->WorldStats().meshes, 1u);

    // Changes of the pose, tint and flash show in the next frame.
    part->transform().SetLocalPosition({0, 3, 0});
    part->overlay.a = 0;
    const auto& again = Build();
    // Transforming the origin gives the matrix's translation. The part sits 3 up in a unit scaled
    // by 2 at (1, 0, 2), and a turn about y leaves that offset alone, so it ends at (1, 6, 2).
    ExpectNear(again.instances[0].Transform({}), part->transform().Position(), "moved");
    EXPECT_EQ(again.instances[0].overlay.a, 0);
}

TEST_F(DrawList, RenderersThatMustNotShowAreLeftOut) {
    struct Case {
        const char* what;
        std::function<void(engine::MeshRenderer&)> hide;
    };
    const Case cases[] = {
        {"hidden", [](engine::MeshRenderer& r) { r.visible = false; }},
        {"disabled", [](engine::MeshRenderer& r) { r.SetEnabled(false); }},
        {"no mesh", [](engine::MeshRenderer& r) { r.mesh.reset(); }},
        {"an empty mesh", [](engine::MeshRenderer& r) { r.mesh = engine::Mesh::FromShapes({}); }},
        {"its object inactive", [](engine::MeshRenderer& r) { r.gameObject().SetActive(false); }},
        {"its parent inactive", [](engine::MeshRenderer& r) { r.gameObject().Parent()->SetActive(false); }},
        {"flattened to nothing", [](engine::MeshRenderer& r) { r.transform().SetLocalScale({1, 0, 1}); }},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer* shown = nullptr;
        engine::MeshRenderer* hidden = nullptr;
        Scene([&](engine::Scene& s) {
            // A parent for the hidden renderer alone, so the case that switches the parent off
            // leaves the shown one untouched.
            auto& holder = s.CreateObject("Holder");
            shown = &Renderer(s, "Shown", box, {-1, 0, 0});
            hidden = &Renderer(s, "Hidden", cone, {1, 0, 0}, &holder);
        });
        // Both must be drawn before the change; otherwise a renderer that never showed would pass
        // as hidden.
        ASSERT_EQ(Build().instances.size(), 2u) << c.what;
        c.hide(*hidden);
        const auto& w = Build();
        // The two use different meshes, so hiding one has to remove its whole group, and the group
        // left must be the box's.
        ASSERT_EQ(w.groups.size(), 1u) << c.what;
        EXPECT_EQ(w.groups[0].mesh, shown->mesh.get()) << c.what;
        EXPECT_EQ(w.instances.size(), 1u) << c.what;
    }
}

TEST_F(DrawList, InstancesAreGroupedByMeshAndMirroredOnesApart) {
    Scene([&](engine::Scene& s) {
        // Pieces 1, 4 and 7 are cones and the other six are boxes. The red tint, a tenth of the
        // index, serves as a label that can be read back from the instance. Piece 7 is flipped
        // along one axis, which mirrors it and leaves two cones in the plain group.
        for (int i = 0; i < 9; ++i) {
            auto& r = Renderer(s, "Piece" + std::to_string(i), i % 3 == 1 ? cone : box, {i - 4.0f, 0, 0});
            r.tint = {i / 10.0f, 0, 0, 1};
            if (i == 7) r.transform().SetLocalScale({1, 1, -1});
        }
    });
    const auto& w = Build();
    ASSERT_EQ(w.instances.size(), 9u);
    ASSERT_EQ(w.groups.size(), 3u) << "boxes, cones, the mirrored cone";
    std::vector<int> seen;
    for (const render::MeshGroup& g : w.groups) {
        const bool isCone = g.mesh == cone.get();
        // The mirrored cone is the one group with a single member, so the count tells which cone
        // group this is.
        EXPECT_EQ(g.mirrored, isCone && g.count == 1);
        EXPECT_EQ(g.count, isCone ? (g.mirrored ? 1u : 2u) : 6u);
        // Starts below zero because piece 0 has a red of 0 and must still pass the strict
        // comparison.
        float previous = -1;
        for (std::uint32_t k = g.first; k < g.first + g.count; ++k) {
            // Turns the tint back into the index; adding 0.5 before the cut makes up for float
            // error, so 0.7 becomes 7.5 and then 7.
            const int i = static_cast<int>(w.instances[k].tint.r * 10 + 0.5f);
            EXPECT_EQ(i % 3 == 1, isCone) << "piece " << i << " in the wrong group";
            EXPECT_GT(w.instances[k].tint.r, previous) << "a group keeps the scene's order";
            previous = w.instances[k].tint.r;
            seen.push_back(i);
        }
    }
    // The order of the groups is left open, so the labels are sorted first. The comparison then
    // proves that no piece was lost or listed twice.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(DrawList, MeshesOutsideTheViewAreCulledByTheirBounds) {
    engine::MeshRenderer* wall = nullptr;
    Scene([&](engine::Scene& s) {
        Renderer(s, "Seen", box);
        // Three ways to be out of view: behind a camera that stands at z = -10, far to the side,
        // and far along its line of sight.
        Renderer(s, "Behind", box, {0, 12, -20});
        Renderer(s, "FarLeft", box, {-200, 0, 0});
        Renderer(s, "BeyondFar", box, {0, 0, 1000});
        // A long wall whose centre is off screen but whose end reaches into the view.
        engine::Shape long_;
        // 60 long and shifted by 30, the wall runs from 0 to 60 in its own space. Placed at -40 it
        // covers x from -40 to 20 and crosses the view, although its centre is at -10.
        long_.size = {60, 1, 1};
        long_.offset = {30, 0, 0};
        wall = &Renderer(s, "Wall", engine::Mesh::FromShapes({long_}), {-40, 0, 0});
    });
    const auto& w = Build();
    EXPECT_EQ(w.instances.size(), 2u) << "the box at the origin and the wall";
    EXPECT_EQ(builder->WorldStats().culled, 3u);
    // The wall now covers x from -140 to -80, so its near end is out of view too and the box at
    // the origin is left.
    wall->transform().SetLocalPosition({-140, 0, 0});
    EXPECT_EQ(Build().instances.size(), 1u) << "the wall moved out of sight";
}

}  // namespace
