/*
 * Links a unit's health, attack and sound components to its army and to the fight. The
 * constructors bind the tick's name, OnCreate subscribes to the components' events, and
 * OnFirstFrame starts the repeating tick. The tick finds enemies through the army's hub and only
 * starts animations; the blow itself follows when soldierAttack raises OnAttacked, which the kinds
 * handle in their overrides. SetPlayerArmyManager adds the victory event and gives the sounds
 * their hub. Death undoes these links before the object goes.
 */
#include "game/army/SoldierUnit.h"

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/WarManager.h"
#include "game/enemies/EnemyManager.h"

namespace game {

// Tick calls the virtual ControlAttacking, so the timer reaches a kind's own override.
SoldierUnit::SoldierUnit() { BindMethod("ControlAttacking", &SoldierUnit::Tick); }

// The army and the dying flag are left out: a copy starts alive and belongs to no army until
// SetPlayerArmyManager.
SoldierUnit::SoldierUnit(const SoldierUnit& o)
    : ComponentOf(o), soldierHealth(o.soldierHealth), soldierAttack(o.soldierAttack), soldierLocator(o.soldierLocator),
      soldierSound(o.soldierSound), soldierType(o.soldierType) {
    BindMethod("ControlAttacking", &SoldierUnit::Tick);
}

void SoldierUnit::OnCreate() {
    if (soldierHealth) soldierHealth->OnDead.Subscribe(this, &SoldierUnit::Die);
    if (soldierAttack) {
        soldierAttack->OnWeaponSet.Subscribe(this, &SoldierUnit::WeaponSet);
        soldierAttack->OnAttacked.Subscribe(this, &SoldierUnit::Attacked);
        soldierAttack->OnAttackStopped.Subscribe(this, &SoldierUnit::AttackStopped);
    }
}

void SoldierUnit::OnFirstFrame() { InvokeRepeating("ControlAttacking", kAttackTickInterval, kAttackTickInterval); }

void SoldierUnit::RemapReferences(const engine::CloneMap& map) {
    map.Remap(soldierHealth);
    map.Remap(soldierAttack);
    map.Remap(soldierLocator);
    map.Remap(soldierSound);
}

// These getters read 0 when the unit lacks the component they ask.
float SoldierUnit::GetCurrentHealthAmount() const { return soldierHealth ? soldierHealth->GetCurrentHealthAmount() : 0; }
float SoldierUnit::GetCurrentArmourAmount() const { return soldierHealth ? soldierHealth->GetCurrentArmourAmount() : 0; }
float SoldierUnit::GetBaseHealthAmount() const { return soldierHealth ? soldierHealth->GetBaseHealthAmount() : 0; }
float SoldierUnit::GetBaseArmourAmount() const { return soldierHealth ? soldierHealth->GetBaseArmourAmount() : 0; }
float SoldierUnit::GetDamageAmount() const { return soldierAttack ? soldierAttack->GetDamageAmount() : 0; }
float SoldierUnit::GetAttackSpeed() const { return soldierAttack ? soldierAttack->GetAttackSpeed() : 0; }

engine::Vec3 SoldierUnit::GetPosition() const { return gameObject().transform().Position(); }

// With a null manager, or one without a hub, the victory subscription is skipped and the sounds
// are given a null hub.
void SoldierUnit::SetPlayerArmyManager(PlayerArmyManager* manager) {
    playerArmyManager = manager;
    GameManager* hub = manager ? manager->GetGameManager() : nullptr;
    if (WarManager* war = hub ? hub->GetWarManager() : nullptr) war->OnVictory.Subscribe(this, &SoldierUnit::Victory);
    if (soldierSound) soldierSound->Init(hub);
}

// The hurt sound is asked for at each call, even with an amount of 0 or no health component.
void SoldierUnit::DecreaseCurrentHealth(float amount) {
    if (soldierHealth) soldierHealth->DecreaseCurrentHealthAmount(amount);
    if (soldierSound) soldierSound->PlayDamagedSound();
}

void SoldierUnit::SetBaseHealthAmount(float amount) {
    if (soldierHealth) soldierHealth->SetBaseHealthAmount(amount);
}

// Set the base health first: this call also sets the initial amounts of both health and armour,
// which SetBaseHealthAmount does not do.
void SoldierUnit::SetBaseArmourAmount(float amount) {
    if (!soldierHealth) return;
    soldierHealth->SetBaseArmourAmount(amount);
    soldierHealth->SetInitialHealthAndArmourAmount();
}

void SoldierUnit::SetDamageAmount(float amount) {
    if (soldierAttack) soldierAttack->SetDamageAmount(amount);
}

// Set the damage first, for the same reason: the initial damage and speed are both set here.
void SoldierUnit::SetAttackSpeed(float amount) {
    if (!soldierAttack) return;
    soldierAttack->SetAttackSpeed(amount);
    soldierAttack->SetInitialAttackDamageAndSpeedAmount();
}

// Only turns the unit back to zero rotation; the attack tick keeps running.
void SoldierUnit::StopSoldier() { runtime().tweens().Rotate(transform(), {0, 0, 0}, kStopTurnDuration); }

// A unit with no army, or whose army has no hub, falls back on the global hub. The result is null
// when that is missing too, so callers must check it.
EnemyManager* SoldierUnit::Enemies() const {
    GameManager* hub = playerArmyManager ? playerArmyManager->GetGameManager() : nullptr;
    if (!hub) hub = GameManager::Instance;
    return hub ? hub->GetEnemyManager() : nullptr;
}

// The search has no distance limit, unlike the tick's. With no enemy, a unit at z = 10 aims at z =
// 60, with its own x and y.
engine::Vec3 SoldierUnit::NearestTargetPosition() const {
    const engine::Vec3 own = GetPosition();
    EnemyManager* enemies = Enemies();
    if (I_Enemy* nearest = enemies ? enemies->GetClosestEnemy(own) : nullptr) return nearest->GetPosition();
    return own + engine::Vec3{0, 0, kNoTargetDistance};
}

void SoldierUnit::LookAt(engine::Vec3 point, float duration) { runtime().tweens().LookAt(transform(), point, duration); }

void SoldierUnit::AfterAttack() {
    if (soldierHealth) soldierHealth->RotateHealthBar();
    if (soldierSound) soldierSound->PlayAttackSound();
}

// Without an enemy manager or an attack component the tick ends before touching the animators, so
// they are neither reset nor started.
void SoldierUnit::ControlAttacking() {
    EnemyManager* enemies = Enemies();
    if (!enemies || !soldierAttack) return;
    const engine::Vec3 own = GetPosition();
    const float awareness = soldierAttack->enemyAwarenessDistance;
    if (!enemies->IsEnemyExistInDistance(own, awareness)) {
        ResetAnimations();
        return;
    }
    I_Enemy* enemy = enemies->GetClosestEnemyInDistance(own, awareness);
    if (!enemy) return;
    PlayAttackAnimations();
    if (TurnsToEnemy()) LookAt(enemy->GetPosition(), kFaceEnemyDuration);
}

void SoldierUnit::Die() {
    // Death can come from the health event or from a direct call. The flag is set before anything
    // else, so a repeated call cannot remove the unit, trace it or start the sequence twice.
    if (dying_) return;
    dying_ = true;
    PlayDeathAnimations();
    // A later tick could otherwise reset or restart the animators over the death animation.
    CancelInvoke("ControlAttacking");
    if (playerArmyManager) playerArmyManager->RemoveFromArmy(this);
    engine::Trace& trace = runtime().trace();
    if (trace.Enabled()) trace.Emit("soldier_died", {{"soldierType", std::string(engine::EnumName(soldierType))}});
    StartSequence(DieSequence());
}

engine::Sequence SoldierUnit::DieSequence() {
    GameManager* hub = playerArmyManager ? playerArmyManager->GetGameManager() : nullptr;
    // Done ahead of the wait, so that a victory within the next 2.5 s does not make a dying unit
    // celebrate.
    if (WarManager* war = hub ? hub->GetWarManager() : nullptr) war->OnVictory.Unsubscribe(this, &SoldierUnit::Victory);
    co_await engine::Wait(kBodyRemovalDelay);
    // Tweens go first, so that no turn still running is left working on a destroyed transform.
    runtime().tweens().Kill(gameObject());
    runtime().Destroy(gameObject());
}

}  // namespace game
