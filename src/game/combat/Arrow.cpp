/*
 * Flies a pooled projectile in a straight line while a repeating check looks for an enemy to hurt.
 * InitializeProjectile comes first: it stores the flight's data and starts the life timer and hit
 * checks, and Launch then aims the arrow and starts the movement tween. A hit, the tween's end and
 * the life timer can each lead to ReturnToPool, where inFlight_ lets the first one through and
 * turns the others away.
 */
#include "game/combat/Arrow.h"

#include "engine/core/Runtime.h"
#include "engine/math/Quat.h"
#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/combat/Projectile.h"
#include "game/enemies/EnemyManager.h"

namespace game {
namespace {
void Face(engine::Transform& t, engine::Vec3 point) {
    const engine::Vec3 d = point - t.Position();
    // A direction of almost no length gives no usable rotation, so the current one is kept.
    if (d.Length() > 1e-5f) t.SetRotation(engine::Quat::LookRotation(d));
}
}  // namespace

Arrow::Arrow() {
    // Invoke and InvokeRepeating refer to these methods by name, so the names here must match the
    // strings used in InitializeProjectile.
    BindMethod("Interact", &Arrow::Interact);
    BindMethod("LifeEnded", &Arrow::LifeEnded);
}

// Copies the configured speed and trails but no flight state, so a clone starts uninitialized and
// out of flight.
Arrow::Arrow(const Arrow& o) : ComponentOf(o), moveSpeed(o.moveSpeed), trails(o.trails) {
    BindMethod("Interact", &Arrow::Interact);
    BindMethod("LifeEnded", &Arrow::LifeEnded);
}

void Arrow::RemapReferences(const engine::CloneMap& map) {
    for (auto& t : trails) map.Remap(t);
}

void Arrow::InitializeProjectile(float damage, float life, engine::Vec3 target, engine::Vec3 source,
                                 LongRangeWeaponType kind, int trailIndex, bool permanent) {
    if (isInit) return;
    damageAmount = damage;
    lifeDuration = life;
    targetPosition = target;
    type = kind;
    isPermanent = permanent;
    transform().SetPosition(source);
    projectile::SetTrail(trails, trailIndex);
    inFlight_ = true;
    Invoke("LifeEnded", lifeDuration);
    InvokeRepeating("Interact", kCheckInterval, kCheckInterval);
    isInit = true;
}

void Arrow::Launch() {
    if (isLaunched) return;
    Face(transform(), targetPosition);
    if (isPermanent) {
        engine::Vec3 p = transform().Position();
        p.y = kPermanentHeight;
        transform().SetPosition(p);
        engine::Vec3 f = transform().Forward();
        f = f.Length() > 1e-5f ? f / f.Length() : engine::Vec3{};
        // The forward vector still has its vertical part, so a steep aim shortens the level path:
        // aimed 45 degrees down, the horizontal part is about 0.707 and the arrow travels about 35
        // units.
        targetPosition = {p.x + kPermanentDistance * f.x, kPermanentHeight, p.z + kPermanentDistance * f.z};
        Face(transform(), targetPosition);
    }
    MoveFunc();
    isLaunched = true;
}

void Arrow::MoveFunc() {
    // Covering 50 units at speed 30 takes about 1.67 s; a speed of zero or less gives duration 0
    // instead of a division by zero.
    const float duration = moveSpeed > 0 ? engine::Vec3::Distance(transform().Position(), targetPosition) / moveSpeed : 0;
    runtime().tweens().Move(transform(), targetPosition, duration).OnComplete([this] { ReturnToPool(); });
}

void Arrow::Interact() {
    GameManager* hub = GameManager::Instance;
    EnemyManager* enemies = hub ? hub->GetEnemyManager() : nullptr;
    if (!enemies) return;
    const engine::Vec3 p = transform().Position();
    I_Enemy* enemy = enemies->GetClosestEnemyInDistance(p, kReach);
    if (!enemy) return;
    const float radius = isPermanent ? kPermanentHitRadius : kReach;
    if (engine::Vec3::Distance(p, enemy->GetPosition()) >= radius) return;
    const FightReport::Blow blow = FightReport::Landing(hub->TracedFightReport(), gameObject());
    enemy->DecreaseHealth(damageAmount, isPermanent ? DeathType::BOUNCE : DeathType::DEFAULT);
    isInit = false;
    isLaunched = false;
    if (isPermanent) return;
    targetPosition = {};
    ReturnToPool();
}

void Arrow::LifeEnded() { ReturnToPool(); }

void Arrow::ReturnToPool() {
    if (!inFlight_) return;
    // Cleared before the clean-up, so a further call during it returns at once.
    inFlight_ = false;
    // Timers left running would carry over into the arrow's next flight and could end it early.
    CancelInvoke();
    runtime().tweens().Kill(gameObject());
    isInit = false;
    isLaunched = false;
    projectile::ReturnToPool(gameObject(), type);
}

}  // namespace game
