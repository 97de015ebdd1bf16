// A projectile that flies in one arc to its target point (the catapult's rock), explodes there,
// burns every enemy within `damageRange` and lingers `lifeDuration` seconds while its explosion
// plays, then goes back to its pool.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/math/Vec.h"
#include "game/combat/I_Explosive.h"
#include "game/combat/I_Projectile.h"

namespace game {

class GameManager;

class Bomb : public engine::ComponentOf<Bomb>, public I_Projectile, public I_Explosive {
public:
    static constexpr float kJumpHeight = 3.5f;
    static constexpr float kExplodeDistance = 0.5f;

    Bomb() = default;
    Bomb(const Bomb& o)
        : ComponentOf(o), moveSpeed(o.moveSpeed), damageRange(o.damageRange), explosionEffect(o.explosionEffect),
          bombSound(o.bombSound), trails(o.trails), body(o.body) {}

    float moveSpeed = 12;                                    // configured
    float damageRange = 3;                                   // configured: blast radius
    engine::Handle<engine::ParticleEmitter> explosionEffect;  // configured
    engine::Handle<engine::AudioSource> bombSound;            // configured
    std::vector<engine::Handle<engine::GameObject>> trails;   // configured
    engine::Handle<engine::GameObject> body;                  // configured: the rock, hidden once it has burst
    float damageAmount = 0;
    float lifeDuration = 0;
    engine::Vec3 targetPosition{};
    LongRangeWeaponType type = LongRangeWeaponType::FiredRock;
    GameManager* gameManager = nullptr;

    void OnFirstFrame() override;
    void InitializeProjectile(float damageAmount, float lifeDuration, engine::Vec3 targetPosition,
                              engine::Vec3 sourcePosition, LongRangeWeaponType type, int trailIndex,
                              bool isPermanent) override;
    void Launch() override;
    void Explode() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Interact();
    engine::Sequence DespawnSequence();
};

}  // namespace game
