// The camera shake: still until asked, shaking at the configured amplitude for the configured time,
// restarted in full by a second shake.
#include <gtest/gtest.h>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "game/battle/CameraShakeEffect.h"
#include "support/EngineFixture.h"

namespace {
struct ShakeFixture : test::EngineFixture {
    game::CameraShakeEffect* shake = nullptr;
    engine::CameraNoise* noise = nullptr;
    explicit ShakeFixture(float duration = 0.5f, float amplitude = 1.0f) {
        Load([&](engine::Scene& scene) {
            auto& cam = scene.CreateObject("BattleCamera");
            auto& virtualCamera = cam.AddComponent<engine::VirtualCamera>();
            noise = &cam.AddComponent<engine::CameraNoise>();
            // Starts above zero, so the stillness seen after the first frame must be the effect's
            // doing.
            noise->amplitudeGain = 0.7f;  // whatever the camera was configured with
            shake = &scene.CreateObject("UI").AddComponent<game::CameraShakeEffect>();
            shake->virtualCamera = &virtualCamera;
            shake->shakeDuration = duration;
            shake->shakeAmplitude = amplitude;
        });
        // The effect's fields must be set before this frame, on which it takes its noise channel
        // from virtualCamera.
        Frames(1);
    }
    // Frames, from now, for which the noise is on.
    int ShakingFrames() {
        int n = 0;
        // The first two frames are run whatever the noise says, which leaves it time to come on
        // after the request; from then on the first still frame ends the count. The 600 frames,
        // ten seconds at 60 a second, bound a shake that does not stop.
        for (int i = 0; i < 600 && (i < 2 || noise->amplitudeGain > 0); ++i) {
            Frames(1);
            if (noise->amplitudeGain > 0) {
                EXPECT_EQ(noise->amplitudeGain, shake->shakeAmplitude);
                ++n;
            }
        }
        return n;
    }
};
}  // namespace

TEST(CameraShakeEffectTest, StillUntilAskedThenShakingForItsDurationAtItsAmplitude) {
    struct Case {
        float duration, amplitude;
        // The duration times 60: 0.5 s gives 30 frames, 0.1 s gives 6.
        int frames;  // at 60 frames a second
    } cases[] = {{0.5f, 1.0f, 30}, {1.0f, 2.5f, 60}, {0.1f, 0.5f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        ShakeFixture f(c.duration, c.amplitude);
        EXPECT_EQ(f.shake->perlin.Get(), f.noise) << "the noise channel is taken on the first frame";
        EXPECT_EQ(f.noise->amplitudeGain, 0.0f) << "and set still";
        f.Frames(30);
        EXPECT_EQ(f.noise->amplitudeGain, 0.0f);
        f.shake->ShakeCamera();
        int frames = f.ShakingFrames();
        EXPECT_GE(frames, c.frames);
        // One frame more is allowed because float time steps need not add up exactly to the
        // duration.
        EXPECT_LE(frames, c.frames + 1);
        EXPECT_LE(f.shake->shakeTime, 0.0f);
    }
}

TEST(CameraShakeEffectTest, ASecondShakeRestartsTheFullDurationAndACameraWithoutNoiseIsLeftAlone) {
    ShakeFixture f;
    f.shake->ShakeCamera();
    f.Seconds(0.4);
    f.shake->ShakeCamera();
    // After 0.4 s of 0.5 only about 6 frames were left. An ignored second call would count those,
    // and added durations about 36, so 30 or 31 shows a restart in full.
    int frames = f.ShakingFrames();
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);

    test::EngineFixture bare;
    game::CameraShakeEffect* shake = nullptr;
    bare.Load([&](engine::Scene& scene) {
        auto& cam = scene.CreateObject("Camera").AddComponent<engine::VirtualCamera>();
        shake = &scene.CreateObject("UI").AddComponent<game::CameraShakeEffect>();
        shake->virtualCamera = &cam;
    });
    bare.Frames(1);
    shake->ShakeCamera();
    bare.Frames(10);  // nothing to shake: no fault either
    // With no noise on the camera the channel stays empty, and both ShakeCamera and the frames
    // after it must cope with that.
    EXPECT_FALSE(shake->perlin);
}
