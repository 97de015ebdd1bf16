/*
 * Plays a unit's attack, death and victory on up to two soldier animations and fires its weapon.
 * The weapon and both animations may be null, and each is tested before use. New weapon values are
 * split: damage and range go to the weapon, speed to the animations. An attack creates the
 * projectile, turns the unit and ends with AfterAttack.
 */
#include "game/army/ArrowMan.h"

#include "engine/scene/CloneMap.h"

namespace game {

void ArrowMan::RemapReferences(const engine::CloneMap& map) {
    SoldierUnit::RemapReferences(map);
    map.Remap(soldierAnimation);
    map.Remap(soldierAnimation2);
    map.Remap(weapon);
}

void ArrowMan::PlayAttackAnimations() {
    if (soldierAnimation) soldierAnimation->PlayAttackAnimation();
    if (soldierAnimation2) soldierAnimation2->PlayAttackAnimation();
}

void ArrowMan::ResetAnimations() {
    if (soldierAnimation) soldierAnimation->ResetAllAnimations();
    if (soldierAnimation2) soldierAnimation2->ResetAllAnimations();
}

void ArrowMan::PlayDeathAnimations() {
    if (soldierAnimation) soldierAnimation->PlayDeathAnimation();
    if (soldierAnimation2) soldierAnimation2->PlayDeathAnimation();
}

// Only the first animation plays here; the second is left as it is.
void ArrowMan::PlayVictoryAnimation() {
    if (soldierAnimation) soldierAnimation->PlayVictoryAnimation();
}

void ArrowMan::SoldierAttack_OnAttacked() {
    // Read once, so the projectile and the turn use the same point.
    const engine::Vec3 target = NearestTargetPosition();
    if (weapon) weapon->CreateProjectile(target);
    LookAt(target, kFaceTargetDuration);
    AfterAttack();
}

void ArrowMan::SoldierAttack_OnWeaponSet(float damage, float range, float speed) {
    if (weapon) {
        weapon->SetDamageAmount(damage);
        weapon->SetHitRange(range);
    }
    if (soldierAnimation) soldierAnimation->SetSpeedOfAttackAnimation(speed);
    if (soldierAnimation2) soldierAnimation2->SetSpeedOfAttackAnimation(speed);
}

}  // namespace game
