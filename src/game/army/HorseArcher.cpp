/*
 * Rides a horse around the army's patrol points while its rider shoots. Two ticks work side by
 * side: the order tick picks where to ride, and the attack tick picks the pose and turns the rider
 * to a close enemy. The arrow itself leaves in SoldierAttack_OnAttacked. Both ticks read the
 * movement component, so without it neither does anything.
 */
#include "game/army/HorseArcher.h"

#include "engine/scene/CloneMap.h"
#include "game/army/PlayerArmyManager.h"
#include "game/enemies/I_Enemy.h"

namespace game {

void HorseArcher::RemapReferences(const engine::CloneMap& map) {
    CavalryUnit::RemapReferences(map);
    map.Remap(soldierMovement);
    map.Remap(weapon);
}

int HorseArcher::PathPointCount() const {
    return playerArmyManager ? static_cast<int>(playerArmyManager->GetHorsePathPoints().size()) : 0;
}

void HorseArcher::PrepareFirstFrame() {
    if (soldierMovement) soldierMovement->InitCurrentPathPointCounter(PathPointCount());
}

void HorseArcher::ControlStartAttacking() {
    const int count = PathPointCount();
    if (!soldierMovement || count == 0) return;  // no patrol in this battle: the archer stays put
    const int index = soldierMovement->GetCurrentPathPointCounter();
    if (index < 0 || index >= count) return;
    const engine::GameObject* point = playerArmyManager->GetHorsePathPoints()[static_cast<size_t>(index)].Get();
    if (!point) return;
    const engine::Vec3 target = point->transform().Position();
    soldierMovement->SetDestination(target);
    // Within 1 unit the movement's counter is updated, with the count as its argument; at 1.5
    // units the same point is ordered again on the next tick.
    if (engine::Vec3::Distance(GetPosition(), target) <= kPathPointReach) soldierMovement->SetCurrentPathPointCounter(count);
}

void HorseArcher::ControlAttacking() {
    if (!soldierMovement) return;
    if (I_Enemy* enemy = EnemyInAwareness()) {
        const bool running = soldierMovement->IsMoving();
        if (cavalryAnimation) cavalryAnimation->PlayAttackAnimation_ArcherCavalry(running);
        if (riderAnimation) riderAnimation->PlayAttackAnimation_ArcherCavalry(running);
        RiderLookAt(enemy->GetPosition(), kFaceEnemyDuration);
    } else if (!soldierMovement->IsMoving()) {
        // Reached only with no enemy near and the horse at rest; a riding archer keeps its current
        // pose.
        soldierMovement->RefreshRider();
        ResetBoth();
    }
}

void HorseArcher::CallBack() {
    if (soldierMovement) soldierMovement->SetDestinationToInitialPosition();
}

void HorseArcher::ArrivedHome() {
    if (soldierMovement) soldierMovement->StopSoldier(PathPointCount());
    if (cavalryAnimation) cavalryAnimation->StopAttackRunAnimation();
    if (riderAnimation) riderAnimation->StopAttackRunAnimation();
}

void HorseArcher::ComeBack() {
    if (!soldierMovement) return;
    soldierMovement->SetDestinationToInitialPosition();
    soldierMovement->SetCanMove(false);
    soldierMovement->SetIsLeaving(false);
    // Needed even for a horse that never went out: it stops the patrol timer, and the homecoming
    // check then runs the arrival steps.
    ReturnHome();
}

void HorseArcher::SoldierAttack_OnAttacked() {
    const engine::Vec3 target = NearestTargetPosition();
    if (weapon) weapon->CreateProjectile(target);
    // The same point served for the arrow, so rider and shot agree.
    RiderLookAt(target, kFaceEnemyDuration);
    AfterAttack();
}

void HorseArcher::SetWeapon(float damage, float range) {
    if (!weapon) return;
    weapon->SetDamageAmount(damage);
    weapon->SetHitRange(range);
}

}  // namespace game
