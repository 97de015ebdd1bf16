// An enemy's health and armour, its two bars and the look of its death. Armour takes a hit first;
// what it cannot hold reaches health in the same hit (an armour that reaches exactly 0 passes
// nothing on). OnDead is raised once per life, when health reaches 0 or less, after the killing
// hit's death type has given the body its look: BURN a burnt body knocked away, BOUNCE a body
// knocked away, DEFAULT and BLOODSPLASH an ordinary fall. A boss shows no blood and no death
// effect. Hits on a dying enemy still lower its bars and show blood, and change nothing else.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitFlash.h"
#include "game/config/DeathType.h"

namespace game {

class EnemyHealth : public engine::ComponentOf<EnemyHealth> {
public:
    static constexpr float kBounceHeight = 2.0f;
    static constexpr float kBounceDuration = 1.0f;

    EnemyHealth() = default;
    EnemyHealth(const EnemyHealth& o)
        : ComponentOf(o), isBoss(o.isBoss), health(o.health), armour(o.armour), healthBar(o.healthBar),
          armourBar(o.armourBar), skinnedMeshRenderer(o.skinnedMeshRenderer), initialMaterial(o.initialMaterial),
          burnedMaterial(o.burnedMaterial), bloodParticle(o.bloodParticle), hitFlash(o.hitFlash) {}

    engine::Event<> OnDead;
    bool isBoss = false;   // configured
    float health = 100;    // configured; then the current health
    float armour = 0;      // configured; then the current armour
    engine::Handle<HealthBar> healthBar;  // configured
    engine::Handle<HealthBar> armourBar;  // configured
    // The body's parts, which wear the materials (as tints of their colours).
    std::vector<engine::Handle<engine::MeshRenderer>> skinnedMeshRenderer;  // configured
    engine::Color initialMaterial{1, 1, 1, 1};                              // configured
    engine::Color burnedMaterial{0.22f, 0.18f, 0.16f, 1};                   // configured
    engine::Handle<engine::ParticleEmitter> bloodParticle;                  // configured
    engine::Handle<HitFlash> hitFlash;                                      // configured; may be empty
    bool isDead = false;
    DeathType deathType = DeathType::DEFAULT;  // the killing hit's, for the trace
    float baseHealth = 0;
    float baseArmour = 0;

    void InitHealth();
    void RefreshHealth();
    void DecreaseHealth(float damage, DeathType deathType);
    void RotateHealthBar();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ControlHealth(float damage, DeathType deathType);
    void SetDeathType(DeathType deathType);
    void SetMaterial(engine::Color material);
    void Bounce();
};

}  // namespace game
