// Particle emitters: bursts and streams within the pool's size, lives that end, motion under
// gravity, and effects that never draw on the game's random numbers.
#include <gtest/gtest.h>

#include "engine/graphics/ParticleEmitter.h"
#include "support/EngineFixture.h"

namespace {

// The tests run one emitter on an object at 1, 2, 3 and look at its live particles. Make loads a
// scene, adds the emitter, lets the caller set its fields and keeps a pointer to it, so it must
// run before the pointer is used. Time then moves either by Simulate with a chosen step or by
// whole engine frames.
struct Emitters : ::testing::Test, test::EngineFixture {
    engine::ParticleEmitter* emitter = nullptr;
    void Make(const std::function<void(engine::ParticleEmitter&)>& configure) {
        Load([&](engine::Scene& s) {
            auto& o = s.CreateObject("Fx");
            o.transform().SetPosition({1, 2, 3});
            emitter = &o.AddComponent<engine::ParticleEmitter>();
            configure(*emitter);
        });
    }
};

TEST_F(Emitters, BurstsAndStreamsStayWithinThePoolAndPlayForTheirDuration) {
    Make([](engine::ParticleEmitter& e) {
        e.maxParticles = 10;
        e.burst = 25;
        e.rate = 0;
        e.lifetime = 5;
        e.lifetimeSpread = 0;
    });
    emitter->Play();
    EXPECT_EQ(emitter->Particles().size(), 10u) << "a burst beyond the pool's size is cut";

    Make([](engine::ParticleEmitter& e) {
        e.maxParticles = 100;
        e.burst = 0;
        e.rate = 30;
        e.duration = 0.5f;
        e.lifetime = 5;
        e.lifetimeSpread = 0;
    });
    emitter->Play();
    // One second in all, twice the duration, so the stream stops half way at about 30 * 0.5 = 15
    // particles; a life of 5 s keeps them alive.
    for (int i = 0; i < 60; ++i) emitter->Simulate(1.0f / 60);
    EXPECT_NEAR(static_cast<double>(emitter->Particles().size()), 15.0, 1.0) << "30 a second for half a second";
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_FALSE(emitter->IsFinished()) << "its particles live on after the stream ends";
}

TEST_F(Emitters, ParticlesStartAtTheObjectFallAndDieAtTheEndOfTheirLives) {
    Make([](engine::ParticleEmitter& e) {
        e.burst = 8;
        e.emitRadius = 0;
        e.lifetime = 0.5f;
        e.lifetimeSpread = 0;
        e.gravity = {0, -10, 0};
        e.drag = 0;
        e.duration = 0.2f;
    });
    emitter->Play();
    for (const auto& p : emitter->Particles()) EXPECT_EQ(p.position, (engine::Vec3{1, 2, 3}));
    // Starting speeds are not fixed here, so they are noted and the change is checked: -10 * 0.1 =
    // -1.
    std::vector<float> before;
    for (const auto& p : emitter->Particles()) before.push_back(p.velocity.y);
    emitter->Simulate(0.1f);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(emitter->Particles()[i].velocity.y, before[i] - 1.0f, 1e-4);
    // 0.1 + 0.41 = 0.51 s, just past the 0.5 s life and well past the 0.2 s duration.
    emitter->Simulate(0.41f);
    EXPECT_TRUE(emitter->Particles().empty());
    EXPECT_TRUE(emitter->IsFinished());
}

TEST_F(Emitters, PlayingUsesNoneOfTheGamesRandomNumbers) {
    Make([](engine::ParticleEmitter& e) {
        e.playOnCreate = true;
        e.rate = 50;
        e.looping = true;
    });
    // Seeded to match the runtime's generator, so one draw made by the emitter would shift the
    // sequence and break the comparison.
    engine::Random reference(1);
    Frames(30);
    EXPECT_FALSE(emitter->Particles().empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rt.random().Range(0, 1000000), reference.Range(0, 1000000));
}

}  // namespace
