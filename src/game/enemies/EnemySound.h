// An enemy's three sounds: its attack, being hit and moving. They play only while sound effects
// are on in the options; the moving sound is stopped whatever the options. The game calls only the
// damage sound; the animations call the others by name.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class GameManager;

class EnemySound : public engine::ComponentOf<EnemySound> {
public:
    EnemySound();
    EnemySound(const EnemySound& o);

    engine::Handle<engine::AudioSource> attackSound;  // configured
    engine::Handle<engine::AudioSource> damageSound;  // configured
    engine::Handle<engine::AudioSource> movingSound;  // configured
    GameManager* gameManager = nullptr;

    void Init(GameManager* manager) { gameManager = manager; }
    void PlayDamagedSound();
    void PlayAttackSound();
    void PlayMovingSound();
    void StopMovingSound();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BindEvents();
};

}  // namespace game
