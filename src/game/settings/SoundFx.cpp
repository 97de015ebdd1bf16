/*
 * Plays a source only if the options allow it, taking them from the given game manager and not
 * from OptionsManager::Instance.
 */
#include "game/settings/SoundFx.h"

#include "game/battle/GameManager.h"
#include "game/settings/OptionsManager.h"

namespace game::soundfx {

bool IsOn(const GameManager* hub) {
    const OptionsManager* options = hub ? hub->GetOptionsManager() : nullptr;
    return !options || options->IsSoundFxEnabled();
}

void Play(const engine::Handle<engine::AudioSource>& source, const GameManager* hub) {
    if (source && IsOn(hub)) source->Play();
}

}  // namespace game::soundfx
