// A thin driver of one of a unit's animators through the parameters the army uses: "isMoving",
// "isAttacked", "isAttackRun", "isDead", "isWon" and the float "attackSpeed". A unit may have
// several (a horse and its rider, a machine and its crew). Every Play... first resets: playback
// speed 1, "isAttacked" off, and "isMoving" off where the animator has it; the reset leaves
// "isAttackRun", "isDead", "isWon" and "attackSpeed" as they are.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class SoldierAnimation : public engine::ComponentOf<SoldierAnimation> {
public:
    engine::Handle<engine::Animator> animator;  // configured

    void ResetAllAnimations();
    void PlayMovingAnimation();
    void PlayAttackAnimation();
    void PlayAttackAnimation_ArcherCavalry(bool isRunning);
    void StopAttackRunAnimation();
    void SetSpeedOfAttackAnimation(float speedMultiplier);
    void PlayDeathAnimation();
    void PlayVictoryAnimation();

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
