/*
 * Joins an enemy's health, attack, animation, movement, sound and weapon into one fighter.
 * OnCreate subscribes to the health and attack events; after that a repeating timer chooses
 * between walking and fighting, and the attack events open and close the weapon's damage. The
 * battle is reached through the enemy manager, so that has to be set before the victory
 * subscription and the sounds can use its hub. Once the King has fallen, isWon holds back both the
 * decisions and new strikes.
 */
#include "game/enemies/EnemyUnit.h"

#include "engine/core/Runtime.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/WarManager.h"
#include "game/enemies/EnemyManager.h"

namespace game {

EnemyUnit::EnemyUnit() { BindEvents(); }

// Copies only the component handles. The manager and isWon start afresh, so a clone belongs to no
// battle until SetEnemyManager is called.
EnemyUnit::EnemyUnit(const EnemyUnit& o)
    : ComponentOf(o), enemyHealth(o.enemyHealth), enemyAttack(o.enemyAttack), enemyAnimation(o.enemyAnimation),
      enemyMovement(o.enemyMovement), enemySound(o.enemySound), weapon(o.weapon) {
    BindEvents();
}

// InitEnemy starts the timer by this name, so the two strings must match.
void EnemyUnit::BindEvents() { BindMethod("ControlDestination", &EnemyUnit::ControlDestination); }

void EnemyUnit::RemapReferences(const engine::CloneMap& map) {
    map.Remap(enemyHealth);
    map.Remap(enemyAttack);
    map.Remap(enemyAnimation);
    map.Remap(enemyMovement);
    map.Remap(enemySound);
    map.Remap(weapon);
}

// The weapon gets its numbers from an event raised on the attack component's first frame, so the
// subscription has to be in place by then.
void EnemyUnit::OnCreate() {
    if (enemyHealth) {
        enemyHealth->OnDead.Subscribe(this, &EnemyUnit::Died);
        enemyHealth->InitHealth();
    }
    if (enemyAttack) {
        enemyAttack->OnWeaponSet.Subscribe(this, &EnemyUnit::EnemyAttack_OnWeaponSet);
        enemyAttack->OnAttacked.Subscribe(this, &EnemyUnit::EnemyAttack_OnAttacked);
        enemyAttack->OnAttackStopped.Subscribe(this, &EnemyUnit::EnemyAttack_OnAttackStopped);
    }
}

// Falls back to the global instance while no manager is set or the manager has no hub.
GameManager* EnemyUnit::Hub() const {
    GameManager* hub = enemyManager ? enemyManager->GetGameManager() : nullptr;
    return hub ? hub : GameManager::Instance;
}

WarManager* EnemyUnit::War() const {
    GameManager* hub = Hub();
    return hub ? hub->GetWarManager() : nullptr;
}

bool EnemyUnit::IsBattleDecided() const {
    const WarManager* war = War();
    return war && war->IsDecided();
}

engine::Vec3 EnemyUnit::GetPosition() const { return gameObject().transform().Position(); }

void EnemyUnit::InitEnemy() {
    InvokeRepeating("ControlDestination", kDecisionInterval, kDecisionInterval);
    if (enemyAnimation) enemyAnimation->PlayMovingAnimation();
}

// Moves the body and the agent to the same point, then has the manager drop its kept positions,
// which would otherwise show the old place for the rest of the frame.
void EnemyUnit::SetPosition(engine::Vec3 position) {
    transform().SetPosition(position);
    if (enemyMovement) enemyMovement->InitAgent(position);
    if (enemyManager) enemyManager->PositionsChanged();
}

// The manager is stored first because War and Hub look the battle up through it.
// UnsubscribeVictory is the counterpart and looks up the war manager the same way, so the manager
// must not change between the two.
void EnemyUnit::SetEnemyManager(EnemyManager* manager) {
    enemyManager = manager;
    if (WarManager* war = War()) war->OnDefeated.Subscribe(this, &EnemyUnit::PlayVictoryAnimation);
    if (enemySound) enemySound->Init(Hub());
}

void EnemyUnit::UnsubscribeVictory() {
    if (WarManager* war = War()) war->OnDefeated.Unsubscribe(this, &EnemyUnit::PlayVictoryAnimation);
}

// OnDead is raised inside the health component's call, so Die may already have run when the sound
// starts.
void EnemyUnit::DecreaseHealth(float damage, DeathType deathType) {
    if (enemyHealth) enemyHealth->DecreaseHealth(damage, deathType);
    if (enemySound) enemySound->PlayDamagedSound();
}

void EnemyUnit::ControlDestination() {
    if (isWon) return;
    GameManager* hub = Hub();
    PlayerArmyManager* army = hub ? hub->GetPlayerArmyManager() : nullptr;
    if (!army || !enemyAttack || !enemyMovement) return;
    const engine::Vec3 p = GetPosition();
    const float range = enemyAttack->GetAttackRange();
    auto fightOrWalk = [&](engine::Vec3 target) {
        // Strictly closer: with a range of 2, a target at 1.9 is fought and one at exactly 2 is
        // still walked at.
        if (engine::Vec3::Distance(p, target) < range) {
            if (enemyAnimation) enemyAnimation->PlayAttackAnimation();
            enemyMovement->StopAgent();
        } else {
            if (enemyAnimation) enemyAnimation->PlayMovingAnimation();
            enemyMovement->SetDestination(target);
        }
    };
    // With an awareness distance of 12, a soldier at 10 is chosen and one at 13 is passed over for
    // the King. If no closest soldier comes back, the choice falls through to the King as well.
    if (army->IsSoldierExistInDistance(p, enemyMovement->GetSoldierAwarenessDistance())) {
        if (I_Soldier* soldier = army->GetClosestSoldier_2(p)) {
            fightOrWalk(soldier->GetPosition());
            return;
        }
    }
    if (engine::GameObject* king = army->GetKingGo()) fightOrWalk(king->transform().Position());
}

void EnemyUnit::EnemyAttack_OnWeaponSet(float damage, float range, float speed) {
    if (weapon) {
        weapon->SetDamageAmount(damage);
        weapon->SetAttackRange(range);
    }
    if (enemyAnimation) enemyAnimation->SetSpeedOfAttackAnimation(speed);
    // The attack clip keeps the enemy's attack speed through its state's speed parameter, where
    // the controller has one (the playback speed above is put back to 1 at every switch).
    if (enemyAnimation && enemyAnimation->animator) enemyAnimation->animator->SetFloat("attackSpeed", speed);
}

// Turns the bars even after the victory, then strikes and faces the target. Unlike
// ControlDestination it makes no awareness check of its own before taking the closest soldier.
void EnemyUnit::EnemyAttack_OnAttacked() {
    if (enemyHealth) enemyHealth->RotateHealthBar();
    if (isWon) return;
    const engine::Vec3 p = GetPosition();
    GameManager* hub = Hub();
    PlayerArmyManager* army = hub ? hub->GetPlayerArmyManager() : nullptr;
    // Used when there is neither soldier nor King: a point 50 units along +z, so the enemy at z 10
    // turns toward z 60.
    engine::Vec3 face = p + engine::Vec3{0, 0, kNoTargetDistance};
    if (I_Soldier* soldier = army ? army->GetClosestSoldier_2(p) : nullptr)
        face = soldier->GetPosition();
    else if (engine::GameObject* king = army ? army->GetKingGo() : nullptr)
        face = king->transform().Position();
    if (weapon) weapon->CreateDamage();
    face.y = p.y;  // turn on the ground, not tilted toward a unit still rising out of it
    runtime().tweens().LookAt(transform(), face, kFaceDuration);
}

// Does not test isWon, so a strike begun before the King fell still gets its weapon closed.
void EnemyUnit::EnemyAttack_OnAttackStopped() {
    if (weapon) weapon->CloseWeapon();
}

// The decision timer keeps running; isWon makes it return early, or its next tick would replace
// the victory animation with walking or attacking.
void EnemyUnit::PlayVictoryAnimation() {
    isWon = true;
    if (enemyMovement) enemyMovement->StopAgent();
    if (enemyAnimation) enemyAnimation->PlayVictoryAnimation();
}

// Reads the death type that the health component stores before raising OnDead, so it is already
// the killing hit's when called from Die.
void EnemyUnit::TraceDied() const {
    engine::Trace& trace = runtime().trace();
    if (!trace.Enabled()) return;
    const DeathType type = enemyHealth ? enemyHealth->deathType : DeathType::DEFAULT;
    trace.Emit("enemy_died", {{"enemyType", TraceName()}, {"boss", IsBoss()}, {"deathType", std::string(engine::EnumName(type))}});
}

}  // namespace game
