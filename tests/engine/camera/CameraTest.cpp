// Virtual cameras as the battle switches them: the highest priority is live at once, the main
// camera blends there over its blend time, and the live camera's noise amplitude shakes it.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Builds a scene with a main camera and two virtual cameras that differ in position and field of
// view, so that a blend shows in both. SetUp loads the scene, gives the puzzle camera the higher
// priority and runs one frame, after which the main camera should stand on it. The tests then
// change priorities or the noise gain, step frames and read the main camera's transform, since
// that is where the blend and the shake appear.
struct CameraTest : ::testing::Test {
    test::EngineFixture f;
    Camera* main = nullptr;
    VirtualCamera *puzzle = nullptr, *battle = nullptr;
    CameraNoise* noise = nullptr;
    void SetUp() override {
        f.Load([&](Scene& s) {
            main = &s.CreateObject("Main Camera").AddComponent<Camera>();
            GameObject& p = s.CreateObject("PuzzleCamera");
            p.transform().SetPosition({0, 20, -5});
            puzzle = &p.AddComponent<VirtualCamera>();
            puzzle->fieldOfView = 40;
            GameObject& b = s.CreateObject("BattleCamera");
            b.transform().SetPosition({0, 12, -18});
            b.transform().SetEulerAngles({30, 0, 0});
            battle = &b.AddComponent<VirtualCamera>();
            battle->fieldOfView = 60;
            noise = &b.AddComponent<CameraNoise>();
        });
        puzzle->priority = 10;
        battle->priority = 9;
        f.Frames(1);
    }
    Vec3 MainPos() { return main->transform().Position(); }
};
}  // namespace

TEST_F(CameraTest, TheHighestPriorityIsLiveAtOnceAndTheMainCameraBlendsToIt) {
    EXPECT_TRUE(puzzle->IsLive());
    EXPECT_EQ(MainPos(), (Vec3{0, 20, -5})) << "the first live camera is cut to";
    EXPECT_EQ(main->fieldOfView, 40);

    puzzle->priority = 9;
    battle->priority = 10;
    // No frame has run since the change, so IsLive must answer from the current priorities. The
    // main camera only starts to move in the next frame.
    EXPECT_TRUE(battle->IsLive()) << "live as soon as the priorities change";
    f.Frames(1);
    EXPECT_TRUE(CameraSystem::Of(f.rt).IsBlending());
    // Part of the way through, position and field of view must both lie strictly between the two
    // cameras' values, which rules out a cut.
    f.Seconds(0.25);
    Vec3 mid = MainPos();
    EXPECT_GT(mid.z, -18.0f);
    EXPECT_LT(mid.z, -5.0f);
    EXPECT_GT(main->fieldOfView, 40);
    EXPECT_LT(main->fieldOfView, 60);
    // With the single frame and the 0.25 s before, about 0.54 s have passed, and the blend must be
    // over by then.
    f.Seconds(0.27);
    EXPECT_FALSE(CameraSystem::Of(f.rt).IsBlending());
    // Compared exactly: a finished blend leaves no remainder, and the untouched noise component
    // adds no shake.
    EXPECT_EQ(MainPos(), (Vec3{0, 12, -18}));
    EXPECT_LT(Quat::Angle(main->transform().Rotation(), battle->transform().Rotation()), 0.01f);
    EXPECT_EQ(main->fieldOfView, 60);

    // Switched off, a live camera hands over to the next.
    battle->gameObject().SetActive(false);
    EXPECT_TRUE(puzzle->IsLive());
}

TEST_F(CameraTest, TheNoiseAmplitudeShakesTheLiveCameraInProportion) {
    puzzle->priority = 0;
    f.Seconds(1);  // blended to the battle camera
    const Vec3 rest = battle->transform().Position();
    // Runs the frames one at a time at the given amplitude and returns how far the main camera
    // stands from the battle camera's resting place after each.
    auto offsets = [&](float gain, int frames) {
        noise->amplitudeGain = gain;
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            f.Frames(1);
            out.push_back(MainPos() - rest);
        }
        return out;
    };
    for (Vec3 o : offsets(0, 10)) EXPECT_EQ(o, (Vec3{})) << "still at amplitude 0";

    // Taken before the frames run, so that entry i of the list belongs to the time start + (i + 1)
    // / 60.
    double start = f.rt.time().time;
    auto one = offsets(1, 30);
    float largest = 0;
    for (Vec3 o : one) largest = std::max(largest, o.Length());
    EXPECT_GT(largest, 0.05f);
    // The furthest corner of the allowed shake: the square root of 0.0625 + 0.0625 + 0.01, about
    // 0.367.
    EXPECT_LE(largest, (Vec3{0.25f, 0.25f, 0.1f}.Length() + 1e-4f));

    // The same moments at twice the amplitude: twice the offsets.
    std::vector<Vec3> twice;
    for (int i = 0; i < 30; ++i) {
        noise->amplitudeGain = 2;
        // Asks the noise directly for the moments already played, without running frames. This
        // relies on the offset depending only on time and amplitude, and on frames of 1/60 s.
        Vec3 off = noise->PositionOffset(start + (i + 1) * (1 / 60.0));
        // The noise gives its offset in the camera's own axes, while the recorded ones are in
        // world space. The battle camera is pitched by 30 degrees, so the two agree only after
        // this turn.
        twice.push_back(battle->transform().Rotation() * off);
    }
    for (int i = 0; i < 30; ++i) EXPECT_NEAR((twice[i] - one[i] * 2).Length(), 0, 1e-3) << i;

    for (Vec3 o : offsets(0, 1)) EXPECT_EQ(o, (Vec3{})) << "still again once the amplitude is 0";
}
