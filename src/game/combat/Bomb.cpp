/*
 * Throws a projectile along an arc and damages the enemies around the point where it lands.
 * InitializeProjectile places it and Launch starts the jump tween, whose completion calls
 * Interact. That applies the damage and calls Explode, which swaps the body for the effect and
 * sound and starts DespawnSequence, the step that returns the object to its pool.
 */
#include "game/combat/Bomb.h"

#include "engine/core/Runtime.h"
#include "engine/math/Quat.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/Projectile.h"
#include "game/enemies/EnemyManager.h"
#include "game/settings/SoundFx.h"

namespace game {

void Bomb::RemapReferences(const engine::CloneMap& map) {
    map.Remap(explosionEffect);
    map.Remap(bombSound);
    map.Remap(body);
    for (auto& t : trails) map.Remap(t);
}

void Bomb::OnFirstFrame() { gameManager = GameManager::Instance; }

void Bomb::InitializeProjectile(float damage, float life, engine::Vec3 target, engine::Vec3 source,
                                LongRangeWeaponType kind, int trailIndex, bool /*isPermanent*/) {
    type = kind;
    damageAmount = damage;
    lifeDuration = life;
    targetPosition = target;
    transform().SetPosition(source);
    projectile::SetTrail(trails, trailIndex);
    // Explode hides the body, so a bomb reused from the pool has to show it again here.
    if (body) body->SetActive(true);
}

void Bomb::Launch() {
    const engine::Vec3 d = targetPosition - transform().Position();
    if (d.Length() > 1e-5f) transform().SetRotation(engine::Quat::LookRotation(d));
    // The straight-line distance sets the time, not the longer arc: 24 units at speed 12 take 2 s.
    const float duration = moveSpeed > 0 ? d.Length() / moveSpeed : 0;
    runtime().tweens().Jump(transform(), targetPosition, kJumpHeight, 1, duration).OnComplete([this] { Interact(); });
}

void Bomb::Interact() {
    if (engine::Vec3::Distance(transform().Position(), targetPosition) >= kExplodeDistance) return;
    // gameManager is filled in on the first frame, so the shared instance covers a bomb that lands
    // with the field still null.
    GameManager* hub = gameManager ? gameManager : GameManager::Instance;
    if (EnemyManager* enemies = hub ? hub->GetEnemyManager() : nullptr) {
        // The targets are gathered into a local list before any damage is dealt, so the loop does
        // not walk a collection that the damage might change.
        const std::vector<I_Enemy*> hit = enemies->GetEnemiesInDistance(transform().Position(), damageRange);
        const FightReport::Blow blow = FightReport::Landing(hub->TracedFightReport(), gameObject());
        for (I_Enemy* enemy : hit) enemy->DecreaseHealth(damageAmount, DeathType::BURN);
    }
    Explode();
    runtime().tweens().Kill(gameObject());
}

void Bomb::Explode() {
    projectile::SetTrail(trails, -1);
    if (body) body->SetActive(false);
    if (explosionEffect) {
        explosionEffect->gameObject().SetActive(true);
        explosionEffect->Play();
    }
    soundfx::Play(bombSound, gameManager ? gameManager : GameManager::Instance);
    StartSequence(DespawnSequence());
}

engine::Sequence Bomb::DespawnSequence() {
    // lifeDuration counts from the explosion, not from the launch, so flight time does not shorten
    // the effect.
    co_await engine::Wait(lifeDuration);
    runtime().tweens().Kill(gameObject());
    if (explosionEffect) {
        explosionEffect->Stop();
        // Switched off before the return to the pool, so the effect stays hidden on the next
        // flight until Explode activates it.
        explosionEffect->gameObject().SetActive(false);
    }
    projectile::ReturnToPool(gameObject(), type, gameManager);
}

}  // namespace game
