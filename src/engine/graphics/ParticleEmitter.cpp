// Particle emission and motion (see ParticleEmitter.h).
#include "engine/graphics/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
std::uint32_t g_emitters = 0;  // numbers the emitters, so copies of one template differ
}  // namespace

// Copies the settings only: the copy starts with no particles, not playing, and gets its own
// random state in OnCreate. A setting added to the class must be added here too, or copies lose
// it.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& o)
    : ComponentOf(o),
      maxParticles(o.maxParticles),
      burst(o.burst),
      rate(o.rate),
      duration(o.duration),
      looping(o.looping),
      playOnCreate(o.playOnCreate),
      lifetime(o.lifetime),
      lifetimeSpread(o.lifetimeSpread),
      speed(o.speed),
      speedSpread(o.speedSpread),
      direction(o.direction),
      spreadAngle(o.spreadAngle),
      emitRadius(o.emitRadius),
      gravity(o.gravity),
      drag(o.drag),
      startSize(o.startSize),
      endSize(o.endSize),
      startColor(o.startColor),
      endColor(o.endColor),
      seed(o.seed) {}

void ParticleEmitter::EnsureCapacity() {
    maxParticles = std::max(maxParticles, 0);
    if (particles_.capacity() < static_cast<size_t>(maxParticles)) particles_.reserve(maxParticles);
}

void ParticleEmitter::OnCreate() {
    state_ = seed * 2654435761u + (++g_emitters) * 40503u + 1u;
    EnsureCapacity();
    if (playOnCreate) Play();
}

void ParticleEmitter::OnUpdate() { Simulate(runtime().time().deltaTime); }

float ParticleEmitter::Random01() {
    // xorshift32: small, fast and the same everywhere.
    if (state_ == 0) state_ = seed * 2654435761u + 1u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits divided by 2^24 give a value from 0 to just below 1, which a float holds
    // exactly.
    return (state_ >> 8) * (1.0f / 16777216.0f);
}

// Restarts the clock and emits the burst at once; particles already alive stay.
void ParticleEmitter::Play() {
    playing_ = true;
    playedFor_ = 0;
    toEmit_ = 0;
    Emit(burst);
}

// Ends emission only; Simulate goes on moving and ageing the living particles.
void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
    particles_.clear();
    playing_ = false;
}

void ParticleEmitter::Emit(int count) {
    EnsureCapacity();
    Vec3 origin = transform().Position();
    Vec3 axis = direction.Normalized();
    if (axis == Vec3{}) axis = {0, 1, 0};
    // Two directions across the axis.
    Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    // The helper is never near parallel to the axis, so this cross product does not vanish.
    Vec3 u = Vec3::Cross(axis, helper).Normalized();
    Vec3 v = Vec3::Cross(axis, u);
    float maxTilt = std::clamp(spreadAngle, 0.0f, 180.0f) * kPi / 180.0f;
    // Particles beyond maxParticles are dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The square root keeps directions from crowding around the axis: with a 40 degree limit,
        // a quarter of them fall within 20 degrees.
        float tilt = maxTilt * std::sqrt(Random01());
        float turn = 2 * kPi * Random01();
        Vec3 dir = axis * std::cos(tilt) + (u * std::cos(turn) + v * std::sin(turn)) * std::sin(tilt);
        float s = speed + speedSpread * (2 * Random01() - 1);
        p.velocity = dir * std::max(s, 0.0f);
        Vec3 jitter{2 * Random01() - 1, 2 * Random01() - 1, 2 * Random01() - 1};
        p.position = origin + jitter * emitRadius;
        p.lifetime = std::max(0.05f, lifetime + lifetimeSpread * (2 * Random01() - 1));
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        playedFor_ += dt;
        if (rate > 0) {
            // The fraction is carried over: a rate of 50 at 0.016 s adds 0.8, so the first step
            // emits none and the second, at 1.6, emits one and keeps 0.6.
            toEmit_ += rate * dt;
            int whole = static_cast<int>(toEmit_);
            toEmit_ -= whole;
            Emit(whole);
        }
        if (!looping && playedFor_ >= duration) playing_ = false;
    }
    // Clamped so that strong drag or a long step stops a particle instead of reversing it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        // The age may pass the lifetime in this step, so it is capped to keep the size from
        // overshooting endSize.
        p.size = Lerp(startSize, endSize, std::min(Age01(p), 1.0f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
