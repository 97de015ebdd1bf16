/*
 * Plays a unit's sounds through soundfx::Play, handing it the hub that Init stored. Both
 * constructors register the attack, moving and death calls and the moving stop by name; the hurt
 * sound is reached only by a direct call.
 */
#include "game/army/SoldierSound.h"

#include "engine/scene/CloneMap.h"
#include "game/settings/SoundFx.h"

namespace game {

SoldierSound::SoldierSound() { BindEvents(); }

// The hub is not copied, so a copy holds null until its own Init. The names are bound again so
// that they call this copy.
SoldierSound::SoldierSound(const SoldierSound& o)
    : ComponentOf(o), attackSound(o.attackSound), damageSound(o.damageSound), movingSound(o.movingSound),
      deathSound(o.deathSound) {
    BindEvents();
}

void SoldierSound::BindEvents() {
    BindMethod("PlayAttackSound", &SoldierSound::PlayAttackSound);
    BindMethod("PlayMovingSound", &SoldierSound::PlayMovingSound);
    BindMethod("PlayDeathSound", &SoldierSound::PlayDeathSound);
    BindMethod("StopMovingSound", &SoldierSound::StopMovingSound);
}

void SoldierSound::RemapReferences(const engine::CloneMap& map) {
    map.Remap(attackSound);
    map.Remap(damageSound);
    map.Remap(movingSound);
    map.Remap(deathSound);
}

void SoldierSound::PlayAttackSound() {
    soundfx::Play(attackSound, gameManager);
}
void SoldierSound::PlayDamagedSound() {
    soundfx::Play(damageSound, gameManager);
}
void SoldierSound::PlayMovingSound() {
    soundfx::Play(movingSound, gameManager);
}
void SoldierSound::PlayDeathSound() {
    soundfx::Play(deathSound, gameManager);
}
void SoldierSound::StopMovingSound() {
    if (movingSound) movingSound->Stop();
}

}  // namespace game
