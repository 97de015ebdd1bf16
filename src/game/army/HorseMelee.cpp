/*
 * Charges a horse at the nearest enemy and strikes when its attack tick finds one in awareness.
 * The order tick steers, the attack tick plays the blow, and SoldierAttack_OnAttacked deals it.
 * isEscaping joins them: a call back sets it so that the ride home is not broken by attacks, and
 * being sent out, arriving or the puzzle's return clears it.
 */
#include "game/army/HorseMelee.h"

#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/I_Enemy.h"

namespace game {

void HorseMelee::RemapReferences(const engine::CloneMap& map) {
    CavalryUnit::RemapReferences(map);
    map.Remap(soldierMovement);
    map.Remap(weapon);
}

engine::Vec3 HorseMelee::ApproachDirection(engine::Vec3 own, engine::Vec3 enemy) const {
    // Height is left out: from (0, 0, 0) to (3, 2, 4) gives (0.6, 0, 0.8). Closer than 0.01 there
    // is no usable direction, hence the heading.
    engine::Vec3 toward{enemy.x - own.x, 0, enemy.z - own.z};
    if (toward.Length() < kSameSpot) return transform().Forward().Normalized();
    return toward.Normalized();
}

void HorseMelee::ControlStartAttacking() {
    if (!soldierMovement) return;
    EnemyManager* enemies = Enemies();
    const engine::Vec3 own = GetPosition();
    I_Enemy* enemy = enemies ? enemies->GetClosestEnemy(own) : nullptr;
    engine::Vec3 target = soldierMovement->GetInitialPosition() + kNoEnemyRide;
    if (enemy) target = enemy->GetPosition() - ApproachDirection(own, enemy->GetPosition()) * kShortOfEnemy;
    soldierMovement->SetDestination(target);
    // With the horse at z = 0 and the enemy at z = 10 the target is z = 8: 8 units off, it
    // gallops. At z = 7.5 it is 0.5 off and rides into the enemy. Between 1 and 2.5 it rides on
    // without restarting the gallop, which would cut off the attack.
    const float distance = engine::Vec3::Distance(own, target);
    if (distance <= kCloseIn) {
        I_Enemy* next = enemies ? enemies->GetClosestEnemy(own) : nullptr;
        soldierMovement->SetDestination(next ? next->GetPosition() : target);
    } else if (distance > kGallopBeyond) {
        MovingBoth();
    }
}

void HorseMelee::ControlAttacking() {
    if (isEscaping) return;
    if (!soldierMovement) return;
    if (I_Enemy* enemy = EnemyInAwareness()) {
        if (cavalryAnimation) cavalryAnimation->PlayAttackAnimation();
        if (riderAnimation) riderAnimation->PlayAttackAnimation();
        RiderLookAt(enemy->GetPosition(), kFaceEnemyDuration);
    } else if (!soldierMovement->IsMoving()) {
        soldierMovement->RefreshRider();
        ResetBoth();
    }
}

void HorseMelee::CallBack() {
    isEscaping = true;
    MovingBoth();
    if (soldierMovement) soldierMovement->SetDestinationToInitialPosition();
}

void HorseMelee::BeforeSendOut() { isEscaping = false; }

void HorseMelee::ArrivedHome() {
    isEscaping = false;
    if (soldierMovement) soldierMovement->StopSoldier();
}

void HorseMelee::ComeBack() {
    isEscaping = false;
    if (!soldierMovement) return;
    soldierMovement->SetDestinationToInitialPosition();
    soldierMovement->SetCanMove(false);
    soldierMovement->SetIsLeaving(false);
    soldierMovement->StopSoldier();
    ResetBoth();  // and stopped: the ride home is a tween
    // Stops the outward timer, whose next step would send the horse back to the field.
    ReturnHome();
}

void HorseMelee::SoldierAttack_OnAttacked() {
    const engine::Vec3 target = NearestTargetPosition();
    if (weapon) weapon->CreateDamage();
    RiderLookAt(target, kFaceEnemyDuration);
    AfterAttack();
}

void HorseMelee::SoldierAttack_OnAttackStopped() {
    if (weapon) weapon->CloseWeapon();
}

void HorseMelee::SetWeapon(float damage, float range) {
    if (!weapon) return;
    weapon->SetDamageAmount(damage);
    weapon->SetAttackRange(range);
}

}  // namespace game
