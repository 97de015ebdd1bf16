// A unit's four sounds: its attack, being hit, moving and dying. They play only while sound
// effects are on in the options (all on with no options in the scene); the moving sound is stopped
// whatever the options. The animations may call them by name too.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class GameManager;

class SoldierSound : public engine::ComponentOf<SoldierSound> {
public:
    SoldierSound();
    SoldierSound(const SoldierSound& o);

    engine::Handle<engine::AudioSource> attackSound;  // configured
    engine::Handle<engine::AudioSource> damageSound;  // configured
    engine::Handle<engine::AudioSource> movingSound;  // configured
    engine::Handle<engine::AudioSource> deathSound;   // configured
    GameManager* gameManager = nullptr;

    void Init(GameManager* manager) { gameManager = manager; }
    void PlayAttackSound();
    void PlayDamagedSound();
    void PlayMovingSound();
    void PlayDeathSound();
    void StopMovingSound();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BindEvents();
};

}  // namespace game
