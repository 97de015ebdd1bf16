// The soft shadows on the ground: a blob lies flat on the ground where the look's light through the
// point above its object meets it, along the object's own axes; it fades as its object rises and is
// gone once the object sinks deep below the ground, is hidden, or lies outside the view; drawn for
// real, the blobs darken the ground under them in one draw call; and in a real fight every unit,
// the King and every projectile in flight stands on (or casts) its shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/graphics/GroundShadow.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/army/I_Soldier.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/I_Enemy.h"
#include "platform/desktop/HeadlessGl.h"
#include "render/FrameBuilder.h"
#include "render/Renderer.h"
#include "support/BattleFixture.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {
using engine::Vec3;

// Shadows are tested at three depths: as a vertex list made without GL, as pixels read back from a
// drawn frame, and as components on the units of a running battle. For the list, Scene loads a
// camera and one caster, then Build fills a frame and returns the builder's shadow vertices, six
// to a blob, so Scene has to come first. The pixel fixture draws, reads the frame into a buffer
// and looks world points up in it. The battle test gathers its casters first and then builds a
// frame of that same moment.
struct ShadowList : ::testing::Test, test::EngineFixture {
    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    std::unique_ptr<render::FrameBuilder> builder;

    // EXPECT and not ASSERT, because googletest's fatal assertions cannot be used in a
    // constructor; a failed load is recorded and the test still runs.
    ShadowList() {
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_TRUE(render::Renderer::LoadAssets(test::AssetsDir(), font, sprites, style, error, warnings)) << error;
        builder = std::make_unique<render::FrameBuilder>(font, sprites, style);
    }
    // A camera at (0, 12, -12) looking at the origin, and a shadowed object at `at`.
    engine::GroundShadow& Scene(Vec3 at, Vec3 turn = {}) {
        // Set inside the load callback and handed out afterwards, so that a test can change the
        // component before it calls Build.
        engine::GroundShadow* made = nullptr;
        Load([&](engine::Scene& s) {
            auto& cam = s.CreateObject("Camera");
            cam.transform().SetPosition({0, 12, -12});
            cam.transform().LookAt({0, 0, 0});
            cam.AddComponent<engine::Camera>();
            auto& unit = s.CreateObject("Unit");
            unit.transform().SetPosition(at);
            unit.transform().SetEulerAngles(turn);
            made = &unit.AddComponent<engine::GroundShadow>();
            // The unequal sides make a turn visible: the halves are 0.5 across and 1 along, and a
            // quarter turn swaps them.
            made->size = {1, 2};
            made->height = 1;
        });
        return *made;
    }
    const std::vector<render::ShadowVertex>& Build() {
        builder->Build(rt, 540, 960);
        return builder->World().shadows;
    }
};

// The middle of a blob's six corners, and its alpha.
Vec3 BlobMiddle(const std::vector<render::ShadowVertex>& v) {
    // The two triangles share a diagonal, so two opposite corners are counted twice. Their offsets
    // from the centre cancel out, which keeps the plain average of all six at the blob's middle.
    // An empty list would divide by zero, so callers assert the size first.
    Vec3 sum;
    for (const auto& c : v) sum += Vec3{c.x, c.y, c.z};
    return sum * (1.0f / static_cast<float>(v.size()));
}
// Alpha is the top byte of the packed colour: 255 there gives 1.0.
float BlobAlpha(const render::ShadowVertex& v) { return static_cast<float>(v.color >> 24) / 255.0f; }

TEST_F(ShadowList, ABlobLiesOnTheGroundWhereTheLightThroughItsCasterMeetsItAlongItsObjectsAxes) {
    Scene({2, 0, 3});
    const auto& v = Build();
    ASSERT_EQ(v.size(), 6u) << "one blob, two triangles";
    // The light points down, so light.y is negative and 1 / -light.y stretches the ray until it
    // has dropped one unit, the caster's height. A light of (0.6, -0.8, 0) is stretched by 1.25
    // and moves the shadow 0.75 along x. The sum starts at the object and not at the point above
    // it, so its y comes out as -1; hence the checks compare just x and z.
    const Vec3 light = style.lightDirection.Normalized();
    // The caster is one unit over the object: its shadow lies where that point's light ray meets the ground.
    const Vec3 want = Vec3{2, 0, 3} + light * (1 / -light.y);
    const Vec3 middle = BlobMiddle(v);
    EXPECT_NEAR(middle.x, want.x, 1e-3);
    EXPECT_NEAR(middle.z, want.z, 1e-3);
    for (const auto& c : v) {
        EXPECT_GT(c.y, 0) << "over the ground";
        EXPECT_LT(c.y, 0.1f) << "flat on it";
        EXPECT_NEAR(std::abs(c.x - middle.x), 0.5f, 1e-3) << "half its width either side";
        EXPECT_NEAR(std::abs(c.z - middle.z), 1.0f, 1e-3) << "half its length before and behind";
        EXPECT_NEAR(std::abs(c.u), 1, 1e-6);
        EXPECT_NEAR(std::abs(c.v), 1, 1e-6);
        // The tolerance leaves room for storing alpha in 8 bits, where one step is about 0.004.
        EXPECT_NEAR(BlobAlpha(c), style.groundShadowColor.a, 0.01f) << "on the ground: its full darkness";
    }
    EXPECT_EQ(builder->WorldStats().shadows, 1u);

    // Turned a quarter, its length lies along x.
    Scene({0, 0, 0}, {0, 90, 0});
    const auto& turned = Build();
    // Six vertices again also shows that the first scene's blob is no longer in the list.
    ASSERT_EQ(turned.size(), 6u);
    const Vec3 m = BlobMiddle(turned);
    for (const auto& c : turned) {
        EXPECT_NEAR(std::abs(c.x - m.x), 1.0f, 1e-3);
        EXPECT_NEAR(std::abs(c.z - m.z), 0.5f, 1e-3);
    }
}

TEST_F(ShadowList, ABlobFadesAsItsObjectRisesAndIsLeftOutWhenItCannotShow) {
    Scene({0, 3, 0});
    const auto& high = Build();
    ASSERT_EQ(high.size(), 6u);
    EXPECT_LT(BlobAlpha(high[0]), style.groundShadowColor.a * 0.9f) << "fainter high above the ground";
    // At ground level this blob is 1 wide, so a larger gap means it has spread. The check relies
    // on the first two vertices lying on opposite sides in x.
    EXPECT_GT(std::abs(high[1].x - high[0].x), 1.0f) << "and spread wider";

    struct Case {
        const char* what;
        Vec3 at;
        std::function<void(engine::GroundShadow&)> hide;
    };
    // The cases that depend on position alone have an empty hide step; the others stand at the
    // origin, in plain view, so that what hides them is the change itself. At y = -3 the caster's
    // point, one unit higher, is still 2 below the ground.
    const Case cases[] = {
        {"deep below the ground (not yet risen)", {0, -3, 0}, [](engine::GroundShadow&) {}},
        {"hidden", {0, 0, 0}, [](engine::GroundShadow& s) { s.visible = false; }},
        {"disabled", {0, 0, 0}, [](engine::GroundShadow& s) { s.SetEnabled(false); }},
        {"of no opacity", {0, 0, 0}, [](engine::GroundShadow& s) { s.opacity = 0; }},
        {"its object inactive", {0, 0, 0}, [](engine::GroundShadow& s) { s.gameObject().SetActive(false); }},
        {"outside the view", {300, 0, 0}, [](engine::GroundShadow&) {}},
    };
    for (const Case& c : cases) {
        // Scene makes a new object for each case, so a change made by one case does not reach the
        // next. The change has to come between loading and building.
        c.hide(Scene(c.at));
        EXPECT_TRUE(Build().empty()) << c.what;
    }
}

// Draws into a square GL context and reads the result back. SetUp opens the context before the
// renderer is initialised, and a skip or a failed assertion there keeps the test body from
// running.
struct GlShadows : ::testing::Test, test::EngineFixture {
    static constexpr int kSize = 200;
    // Declared before the renderer and therefore destroyed after it, so the context object
    // outlives the renderer that draws with it.
    platform::HeadlessGl gl;
    render::Renderer renderer;
    std::vector<std::uint8_t> rgba;

    void SetUp() override {
        std::string error;
        if (!gl.Open(kSize, kSize, error)) GTEST_SKIP() << "no window-less GL ES 2 context: " << error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(renderer.Init(test::AssetsDir(), error, warnings)) << error;
        rt.screen().width = rt.screen().height = kSize;
    }
    // Dividing by w gives -1..1, which is scaled to 0..200 pixels; the buffer's rows start at the
    // top, so y is turned over. The centre of the view gives x = 100, y = 100 and so row 99. The
    // frame must have been read into rgba first, and the point must lie inside the view: an x of
    // exactly 1 would already give column 200, one past the last.
    std::array<int, 3> At(Vec3 p) {
        render::Vec4 c = renderer.Builder().ViewProjection().Transform(p);
        int x = static_cast<int>((c.x / c.w + 1) * 0.5f * kSize), y = static_cast<int>((c.y / c.w + 1) * 0.5f * kSize);
        const std::uint8_t* px = &rgba[(static_cast<size_t>(kSize - 1 - y) * kSize + x) * 4];
        return {px[0], px[1], px[2]};
    }
};

TEST_F(GlShadows, BlobsDarkenTheGroundUnderThemInOneDrawCall) {
    engine::Shape ground;
    ground.kind = engine::Shape::Kind::Plane;
    ground.flatShading = false;  // drawn in its plain white
    ground.color = {1, 1, 1, 1};
    std::vector<engine::GroundShadow*> blobs;
    Load([&](engine::Scene& s) {
        auto& cam = s.CreateObject("Camera");
        cam.transform().SetPosition({0, 10, -10});
        cam.transform().LookAt({0, 0, 0});
        cam.AddComponent<engine::Camera>().fieldOfView = 60;
        auto& plane = s.CreateObject("Ground");
        plane.transform().SetLocalScale({20, 1, 20});
        plane.AddComponent<engine::MeshRenderer>().mesh = engine::Mesh::FromShapes({ground});
        // Three blobs 1.5 wide stand 3 apart, so each reaches 0.75 either side of its middle and
        // 1.5 of bare ground is left between neighbours.
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            auto& unit = s.CreateObject("Unit");
            unit.transform().SetPosition({x, 0, 0});
            auto& blob = unit.AddComponent<engine::GroundShadow>();
            blob.size = {1.5f, 1.5f};
            // With no height the light has no distance to shift the blob, so it lies right under
            // its object and the pixels can be looked up at the objects' own positions.
            blob.height = 0;
            blobs.push_back(&blob);
        }
    });
    renderer.Draw(rt, kSize, kSize);
    renderer.ReadPixels(kSize, kSize, rgba);
    EXPECT_EQ(renderer.DrawCalls(), 3) << "the sky, the ground, then every blob together";
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        const auto under = At({x, 0, 0});
        EXPECT_LT(under[0], 200) << "darker under the blob at " << x;
        EXPECT_LT(under[2], 210);
    }
    // 0.7 is just inside the middle blob's edge at 0.75, and 1.5 is halfway to the next blob, 0.75
    // clear of both.
    const auto rim = At({0.7f, 0, 0}), between = At({1.5f, 0, 0});
    EXPECT_GT(rim[0], At({0, 0, 0})[0]) << "lighter towards the rim";
    EXPECT_GE(between[0], 250) << "the ground between blobs is untouched";
}

TEST(UnitShadowTest, EveryUnitTheKingAndEveryProjectileInFlightCastsAShadowInAFight) {
    test::BattleFixture f;
    f.StartFight({game::SoldierType::Archer, game::SoldierType::Swordsman, game::SoldierType::Catapult,
                  game::SoldierType::HorseArcher_Silver},
                 3);
    game::GameManager& hub = f.hub();
    std::vector<engine::GameObject*> projectiles;
    // Stops at the first frame that has an active projectile, so the ones collected are still in
    // flight when the shadows are checked. The limit of 1200 frames ends the wait if nobody
    // shoots.
    for (int frame = 0; frame < 1200 && projectiles.empty(); ++frame) {
        f.Frames(1);
        // The projectiles are children of their pool's object whether in use or not; being active
        // is what marks one as in flight.
        for (const auto& item : hub.GetPoolManager()->projectilePools)
            for (const auto& p : item.pool->gameObject().Children())
                if (p->ActiveSelf()) projectiles.push_back(p.get());
    }
    ASSERT_FALSE(projectiles.empty()) << "the archers have shot";
    std::vector<engine::GameObject*> casters = projectiles;
    for (game::I_Soldier* s : hub.GetPlayerArmyManager()->GetSoldierList()) casters.push_back(&s->GetSceneObject());
    for (game::I_Enemy* e : hub.GetEnemyManager()->spawner->GetSpawnedEnemyList())
        casters.push_back(&e->GetSceneObject());
    casters.push_back(hub.GetPlayerArmyManager()->GetKingGo());
    // A floor on the count, so that the loop below cannot pass merely because the soldier or enemy
    // lists came back nearly empty.
    ASSERT_GE(casters.size(), 9u);
    for (engine::GameObject* o : casters) {
        const auto* shadow = o->GetComponent<engine::GroundShadow>();
        // Has to be fatal, as the next lines read through the pointer.
        ASSERT_NE(shadow, nullptr) << o->Name();
        EXPECT_TRUE(shadow->visible && shadow->enabled()) << o->Name();
        EXPECT_GT(shadow->size.x, 0.2f) << o->Name();
    }

    render::FontAtlas font;
    engine::SpriteLibrary sprites;
    render::RenderStyle style;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(render::Renderer::LoadAssets(test::AssetsDir(), font, sprites, style, error, warnings)) << error;
    render::FrameBuilder builder(font, sprites, style);
    // No frame is run between gathering the casters and this build, so the same projectiles are
    // still active.
    builder.Build(f.rt(), 540, 960);
    // At least as many and not exactly as many, since other objects in the battle may cast shadows
    // too.
    EXPECT_GE(builder.WorldStats().shadows, casters.size()) << "the fight's camera sees them all";
    // The statistic counts blobs and the list holds vertices, six for each: 9 blobs make 54.
    EXPECT_EQ(builder.World().shadows.size(), builder.WorldStats().shadows * 6);
}

}  // namespace
