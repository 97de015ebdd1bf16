/*
 * Switches an enemy's animation by clearing all four state flags before setting one, and does
 * nothing without an animator.
 */
#include "game/enemies/EnemyAnimation.h"

#include "engine/scene/CloneMap.h"

namespace game {

void EnemyAnimation::RemapReferences(const engine::CloneMap& map) { map.Remap(animator); }

void EnemyAnimation::Only(const char* flag) {
    if (!animator) return;
    // Undoes an earlier SetSpeedOfAttackAnimation, so the attack speed must be set after
    // PlayAttackAnimation, not before.
    animator->speed = 1;
    for (const char* f : {"isRunning", "isFighting", "isDead", "isWon"}) animator->SetBool(f, false);
    animator->SetBool(flag, true);
}

void EnemyAnimation::SetSpeedOfAttackAnimation(float speedMultiplier) {
    if (animator) animator->speed = speedMultiplier;
}

}  // namespace game
