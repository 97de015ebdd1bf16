#include "game/combat/Bomb.h"

#include "engine/core/Runtime.h"
#include "engine/math/Quat.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PoolManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/settings/OptionsManager.h"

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
    SetTrail(trailIndex);
    if (body) body->SetActive(true);
}

void Bomb::SetTrail(int trailIndex) {
    for (auto& t : trails)
        if (t) t->SetActive(false);
    if (trailIndex >= 0 && trailIndex < static_cast<int>(trails.size()) && trails[static_cast<size_t>(trailIndex)])
        trails[static_cast<size_t>(trailIndex)]->SetActive(true);
}

void Bomb::Launch() {
    const engine::Vec3 d = targetPosition - transform().Position();
    if (d.Length() > 1e-5f) transform().SetRotation(engine::Quat::LookRotation(d));
    const float duration = moveSpeed > 0 ? d.Length() / moveSpeed : 0;
    runtime().tweens().Jump(transform(), targetPosition, kJumpHeight, 1, duration).OnComplete([this] { Interact(); });
}

void Bomb::Interact() {
    if (engine::Vec3::Distance(transform().Position(), targetPosition) >= kExplodeDistance) return;
    GameManager* hub = gameManager ? gameManager : GameManager::Instance;
    if (EnemyManager* enemies = hub ? hub->GetEnemyManager() : nullptr) {
        const std::vector<I_Enemy*> hit = enemies->GetEnemiesInDistance(transform().Position(), damageRange);
        for (I_Enemy* enemy : hit) enemy->DecreaseHealth(damageAmount, DeathType::BURN);
    }
    Explode();
    runtime().tweens().Kill(gameObject());
}

void Bomb::Explode() {
    for (auto& t : trails)
        if (t) t->SetActive(false);
    if (body) body->SetActive(false);
    if (explosionEffect) {
        explosionEffect->gameObject().SetActive(true);
        explosionEffect->Play();
    }
    GameManager* hub = gameManager ? gameManager : GameManager::Instance;
    OptionsManager* options = hub ? hub->GetOptionsManager() : nullptr;
    if (bombSound && (!options || options->IsSoundFxEnabled())) bombSound->Play();
    StartSequence(DespawnSequence());
}

engine::Sequence Bomb::DespawnSequence() {
    co_await engine::Wait(lifeDuration);
    runtime().tweens().Kill(gameObject());
    if (explosionEffect) {
        explosionEffect->Stop();
        explosionEffect->gameObject().SetActive(false);
    }
    GameManager* hub = gameManager ? gameManager : GameManager::Instance;
    PoolManager* pools = hub ? hub->GetPoolManager() : nullptr;
    if (ObjectPool* pool = pools ? pools->GetProjectilePool(type) : nullptr) pool->DeSpawn(gameObject());
    else gameObject().SetActive(false);
}

}  // namespace game
