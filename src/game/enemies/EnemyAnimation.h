// Drives an enemy's animator: exactly one of "isRunning", "isFighting", "isDead" and "isWon" is set
// at a time, and every switch puts the playback speed back to 1.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class EnemyAnimation : public engine::ComponentOf<EnemyAnimation> {
public:
    engine::Handle<engine::Animator> animator;  // configured

    void PlayMovingAnimation() { Only("isRunning"); }
    void PlayAttackAnimation() { Only("isFighting"); }
    void PlayDeathAnimation() { Only("isDead"); }
    void PlayVictoryAnimation() { Only("isWon"); }
    void SetSpeedOfAttackAnimation(float speedMultiplier);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Only(const char* flag);
};

}  // namespace game
