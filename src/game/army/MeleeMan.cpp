/*
 * Connects a melee soldier's attack events to its weapon and its single animator. The weapon deals
 * damage on the attack event and is closed when the attack stops. A missing weapon or animator is
 * skipped and the other still works.
 */
#include "game/army/MeleeMan.h"

#include "engine/scene/CloneMap.h"

namespace game {

void MeleeMan::RemapReferences(const engine::CloneMap& map) {
    SoldierUnit::RemapReferences(map);
    map.Remap(soldierAnimation);
    map.Remap(weapon);
}

void MeleeMan::PlayAttackAnimations() {
    if (soldierAnimation) soldierAnimation->PlayAttackAnimation();
}

void MeleeMan::ResetAnimations() {
    if (soldierAnimation) soldierAnimation->ResetAllAnimations();
}

void MeleeMan::PlayDeathAnimations() {
    if (soldierAnimation) soldierAnimation->PlayDeathAnimation();
}

void MeleeMan::PlayVictoryAnimation() {
    if (soldierAnimation) soldierAnimation->PlayVictoryAnimation();
}

void MeleeMan::SoldierAttack_OnAttacked() {
    if (weapon) weapon->CreateDamage();
    // The turn follows the blow, towards the nearest target at that moment.
    LookAt(NearestTargetPosition(), kFaceTargetDuration);
    AfterAttack();
}

void MeleeMan::SoldierAttack_OnAttackStopped() {
    if (weapon) weapon->CloseWeapon();
}

void MeleeMan::SoldierAttack_OnWeaponSet(float damage, float range, float speed) {
    if (weapon) {
        weapon->SetDamageAmount(damage);
        weapon->SetAttackRange(range);
    }
    // Speed goes just to the animator; the weapon gets damage and range.
    if (soldierAnimation) soldierAnimation->SetSpeedOfAttackAnimation(speed);
}

}  // namespace game
