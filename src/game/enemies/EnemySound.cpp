#include "game/enemies/EnemySound.h"

#include "engine/scene/CloneMap.h"
#include "game/battle/GameManager.h"
#include "game/settings/OptionsManager.h"

namespace game {

EnemySound::EnemySound() { BindEvents(); }

EnemySound::EnemySound(const EnemySound& o)
    : ComponentOf(o), attackSound(o.attackSound), damageSound(o.damageSound), movingSound(o.movingSound) {
    BindEvents();
}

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

bool EnemySound::SoundFxOn() const {
    OptionsManager* options = gameManager ? gameManager->GetOptionsManager() : nullptr;
    return !options || options->IsSoundFxEnabled();
}

void EnemySound::PlayDamagedSound() {
    if (damageSound && SoundFxOn()) damageSound->Play();
}
void EnemySound::PlayAttackSound() {
    if (attackSound && SoundFxOn()) attackSound->Play();
}
void EnemySound::PlayMovingSound() {
    if (movingSound && SoundFxOn()) movingSound->Play();
}
void EnemySound::StopMovingSound() {
    if (movingSound) movingSound->Stop();
}

}  // namespace game
