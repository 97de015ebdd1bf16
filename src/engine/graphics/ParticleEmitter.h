// Simple particles in world space: bursts and steady streams of small flat flakes that fly, fall
// and fade (dust at a soldier's rise, sparks of a hit, smoke of an explosion). The emitter moves its
// particles in its update; the renderer draws them facing the camera. Particles come from a pool
// sized once, so a playing emitter allocates nothing. Its random numbers are its own, so effects
// never change the game's random sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
    };

    // Configured values.
    int maxParticles = 64;
    int burst = 16;               // emitted at once by Play()
    float rate = 0;               // per second while playing (0: bursts only)
    float duration = 1;           // seconds a stream lasts after Play() (ignored when looping)
    bool looping = false;
    bool playOnCreate = false;
    float lifetime = 0.8f;        // seconds, varied by lifetimeSpread either way
    float lifetimeSpread = 0.2f;
    float speed = 3;              // world units per second, varied by speedSpread either way
    float speedSpread = 1;
    Vec3 direction{0, 1, 0};      // the stream's axis, in world space
    float spreadAngle = 35;       // degrees around the axis
    float emitRadius = 0.1f;      // particles start in a sphere of this radius around the object
    Vec3 gravity{0, -6, 0};
    float drag = 0.5f;            // share of speed lost per second
    float startSize = 0.25f;
    float endSize = 0.05f;
    Color startColor{1, 0.9f, 0.5f, 1};
    Color endColor{1, 0.5f, 0.2f, 0};
    std::uint32_t seed = 1;

    ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter& o);

    void OnCreate() override;
    void OnUpdate() override;

    // Starts the effect: a burst, then the stream for `duration` (or until Stop when looping).
    void Play();
    // Ends the stream; the particles in flight live out their lives.
    void Stop();
    void Emit(int count);
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Not playing and no particle left in flight.
    bool IsFinished() const { return !playing_ && particles_.empty(); }

    const std::vector<Particle>& Particles() const { return particles_; }
    // Share of its life a particle has lived (0..1).
    static float Age01(const Particle& p) { return p.lifetime > 0 ? p.age / p.lifetime : 1; }

    // Moves every particle by `dt` seconds (the update's step; tests call it directly).
    void Simulate(float dt);

private:
    float Random01();
    void EnsureCapacity();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playedFor_ = 0;
    float toEmit_ = 0;
    std::uint32_t state_ = 0;
};

}  // namespace engine
