// The map camera on a hand-built scene: it starts where it was kept (clamped into its limits),
// moves with the finger (dragging right goes west, up goes south) by the drag's screen distance x
// speed x the frame's time, is clamped every frame while it may move, stands still while it may
// not, and keeps its position every second.
#include <gtest/gtest.h>

#include "engine/input/Pointer.h"
#include "game/meta/MapController.h"
#include "support/EngineFixture.h"

namespace {
using PointerKind = engine::PointerInput::Kind;

// A small scene with one camera and one map controller, the limits running from -4 to 4 in x and
// from -1 to 10 in z. Both pointers are borrowed from the loaded scene.
struct Map : test::EngineFixture {
    game::MapController* map = nullptr;
    engine::Transform* camera = nullptr;

    explicit Map(float savedX = 0, float savedZ = 0) {
        // Stored before the scene is loaded, so that the controller finds the kept position when
        // it starts.
        rt.prefs().SetFloat("MapPositionX", savedX);
        rt.prefs().SetFloat("MapPositionZ", savedZ);
        Load([this](engine::Scene& s) {
            auto& cam = s.CreateObject("MapCamera").AddComponent<engine::Camera>();
            camera = &cam.transform();
            map = &s.CreateObject("Map").AddComponent<game::MapController>();
            map->mainCamera = &cam;
            map->cameraMovementSpeed = 0.5f;
            map->cameraPosition_y = 20;
            map->westLimit = -4;
            map->eastLimit = 4;
            map->southLimit = -1;
            map->northLimit = 10;
        });
        Frames(1);
    }
    void Feed(PointerKind kind, engine::Vec2 at) { engine::Pointer::Of(rt).Feed(kind, at); }
    engine::Vec3 At() const { return camera->Position(); }
};
}  // namespace

TEST(MapControllerTest, TheCameraStartsWhereItWasKeptClampedIntoItsLimits) {
    struct Case {
        float savedX, savedZ, x, z;
    };
    // The last two cases overshoot both axes in opposite directions, so that between them they
    // touch all four limits.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{2, 7, 2, 7}, Case{-9, 30, -4, 10}, Case{6, -5, 4, -1}}) {
        Map m(c.savedX, c.savedZ);
        EXPECT_EQ(m.At().x, c.x) << c.savedX;
        EXPECT_EQ(m.At().y, 20);
        EXPECT_EQ(m.At().z, c.z) << c.savedZ;
        EXPECT_TRUE(m.map->canMove);
    }
}

TEST(MapControllerTest, TheCameraFollowsTheFingerTheOtherWayAndStopsAtItsLimits) {
    struct Case {
        engine::Vec2 drag;  // screen units per frame, for 6 frames
        float x, z;
    };
    const float frame = 1.0f / 60;
    // Six moves of 60 units give 6 * 60 * 0.5 / 60 = 3 to the west, six of 120 give 6 to the
    // north. A move of 3000 would give 25 in one frame, so the last case ends in the corner (4,
    // -1).
    for (const Case& c : {Case{{60, 0}, -6 * 60 * 0.5f * frame, 0}, Case{{0, -120}, 0, 6 * 120 * 0.5f * frame},
                          Case{{-3000, 3000}, 4, -1}}) {
        Map m;
        engine::Vec2 at{500, 900};
        // The press gets a frame of its own, so that each of the six moves is one frame's drag.
        m.Feed(PointerKind::Down, at);
        m.Frames(1);
        for (int i = 0; i < 6; ++i) {
            at = at + c.drag;
            m.Feed(PointerKind::Move, at);
            m.Frames(1);
        }
        m.Feed(PointerKind::Up, at);
        m.Frames(1);
        EXPECT_NEAR(m.At().x, c.x, 1e-4) << c.drag.x;
        EXPECT_NEAR(m.At().z, c.z, 1e-4) << c.drag.y;
    }
}

TEST(MapControllerTest, AFrozenMapIsNeitherDraggedNorClampedAndATapDoesNotMoveIt) {
    Map m;
    // Frozen before the camera is put at x = 9, or the next frame would pull it back to 4.
    m.map->SetCanMove(false);
    m.camera->SetPosition({9, 20, 9});  // as a flight might leave it
    m.Feed(PointerKind::Down, {100, 100});
    m.Frames(1);
    // Were this drag of 300 units taken, it would shift the camera by 2.5 on both axes.
    m.Feed(PointerKind::Move, {400, 400});
    m.Frames(2);
    EXPECT_EQ(m.At().x, 9);
    EXPECT_EQ(m.At().z, 9);

    // The finger is lifted before the next frame, so what moves x from 9 to 4 is the clamp; z = 9
    // lies within the limits and stays.
    m.map->SetCanMove(true);
    m.Feed(PointerKind::Up, {400, 400});
    m.Frames(1);
    EXPECT_EQ(m.At().x, 4) << "clamped again once it may move";
    m.Feed(PointerKind::Down, {300, 300});
    m.Feed(PointerKind::Up, {300, 300});
    m.Frames(1);
    EXPECT_EQ(m.At().x, 4);
    EXPECT_EQ(m.At().z, 9);
}

TEST(MapControllerTest, ThePositionIsKeptEverySecond) {
    Map m;
    // A place inside the limits, which the clamp leaves alone.
    m.camera->SetPosition({3, 20, 5});
    m.Seconds(0.5);
    EXPECT_EQ(m.rt.prefs().GetFloat("MapPositionX"), 0) << "not before the first second";
    // 1.1 s in all, just past the first save.
    m.Seconds(0.6);
    EXPECT_EQ(m.rt.prefs().GetFloat("MapPositionX"), 3);
    EXPECT_EQ(m.rt.prefs().GetFloat("MapPositionZ"), 5);
    // Counts the writes of all preferences, so a repeated save of the same position would show
    // too.
    const size_t writes = m.rt.trace().Events("pref_set").size();
    m.Seconds(3);
    EXPECT_EQ(m.rt.trace().Events("pref_set").size(), writes) << "a camera standing still is not written again";
    m.camera->SetPosition({4, 20, 5});
    m.Seconds(1);
    EXPECT_EQ(m.rt.prefs().GetFloat("MapPositionX"), 4);
}
