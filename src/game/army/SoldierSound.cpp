#include "game/army/SoldierSound.h"

#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/settings/OptionsManager.h"

namespace game {

SoldierSound::SoldierSound() { BindEvents(); }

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

bool SoldierSound::SoundFxOn() const {
    OptionsManager* options = gameManager ? gameManager->GetOptionsManager() : nullptr;
    return !options || options->IsSoundFxEnabled();
}

void SoldierSound::PlayAttackSound() {
    if (attackSound && SoundFxOn()) attackSound->Play();
}
void SoldierSound::PlayDamagedSound() {
    if (damageSound && SoundFxOn()) damageSound->Play();
}
void SoldierSound::PlayMovingSound() {
    if (movingSound && SoundFxOn()) movingSound->Play();
}
void SoldierSound::PlayDeathSound() {
    if (deathSound && SoundFxOn()) deathSound->Play();
}
void SoldierSound::StopMovingSound() {
    if (movingSound) movingSound->Stop();
}

}  // namespace game
