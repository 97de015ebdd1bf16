/*
 * Turns each unit state into animator flags, with the shared reset run first so that moving and
 * attacking do not stay on together. Without an animator the calls do nothing.
 */
#include "game/army/SoldierAnimation.h"

#include "engine/scene/CloneMap.h"

namespace game {

void SoldierAnimation::RemapReferences(const engine::CloneMap& map) { map.Remap(animator); }

void SoldierAnimation::ResetAllAnimations() {
    if (!animator) return;
    animator->speed = 1;
    animator->SetBool("isAttacked", false);
    if (animator->HasParameter("isMoving")) animator->SetBool("isMoving", false);
}

void SoldierAnimation::PlayMovingAnimation() {
    ResetAllAnimations();
    if (animator) animator->SetBool("isMoving", true);
}

void SoldierAnimation::PlayAttackAnimation() {
    ResetAllAnimations();
    if (animator) animator->SetBool("isAttacked", true);
}

// Sets both attack flags on each call, so exactly one is on afterwards: the reset does not touch
// "isAttackRun", and a standing attack must switch it off itself.
void SoldierAnimation::PlayAttackAnimation_ArcherCavalry(bool isRunning) {
    ResetAllAnimations();
    if (!animator) return;
    animator->SetBool("isAttackRun", isRunning);
    animator->SetBool("isAttacked", !isRunning);
}

// Needed when a riding attack ends, because ResetAllAnimations leaves this flag on.
void SoldierAnimation::StopAttackRunAnimation() {
    if (animator) animator->SetBool("isAttackRun", false);
}

void SoldierAnimation::SetSpeedOfAttackAnimation(float speedMultiplier) {
    if (animator) animator->SetFloat("attackSpeed", speedMultiplier);
}

void SoldierAnimation::PlayDeathAnimation() {
    ResetAllAnimations();
    if (animator) animator->SetBool("isDead", true);
}

void SoldierAnimation::PlayVictoryAnimation() {
    ResetAllAnimations();
    if (animator) animator->SetBool("isWon", true);
}

}  // namespace game
