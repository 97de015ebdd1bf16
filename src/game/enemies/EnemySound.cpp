/*
 * Plays the enemy's sounds through the shared sound effect helper, which gets the hub given to
 * Init.
 */
#include "game/enemies/EnemySound.h"

#include "engine/scene/CloneMap.h"
#include "game/settings/SoundFx.h"

namespace game {

EnemySound::EnemySound() { BindEvents(); }

// The hub is not copied, so a clone needs its own Init call.
EnemySound::EnemySound(const EnemySound& o)
    : ComponentOf(o), attackSound(o.attackSound), damageSound(o.damageSound), movingSound(o.movingSound) {
    BindEvents();
}

// The animations find these methods by the strings, so renaming one here means renaming it in the
// clips too.
void EnemySound::BindEvents() {
    BindMethod("PlayAttackSound", &EnemySound::PlayAttackSound);
    BindMethod("PlayMovingSound", &EnemySound::PlayMovingSound);
    BindMethod("StopMovingSound", &EnemySound::StopMovingSound);
}

void EnemySound::RemapReferences(const engine::CloneMap& map) {
    map.Remap(attackSound);
    map.Remap(damageSound);
    map.Remap(movingSound);
}

void EnemySound::PlayDamagedSound() {
    soundfx::Play(damageSound, gameManager);
}
void EnemySound::PlayAttackSound() {
    soundfx::Play(attackSound, gameManager);
}
void EnemySound::PlayMovingSound() {
    soundfx::Play(movingSound, gameManager);
}
void EnemySound::StopMovingSound() {
    if (movingSound) movingSound->Stop();
}

}  // namespace game
