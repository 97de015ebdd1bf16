/*
 * Loads the options at creation and switches the music on the first frame, because Play_ThemeSong
 * reads the theme song option to decide on muting.
 */
#include "game/settings/MainMenuMusic.h"

#include "engine/scene/CloneMap.h"
#include "game/settings/AudioManager.h"

namespace game {

void MainMenuMusic::OnCreate() {
    if (optionsManager) optionsManager->Init();
}

void MainMenuMusic::OnFirstFrame() {
    if (AudioManager* audio = AudioManager::Instance) {
        audio->Stop(SoundType::BATTLE_THEME);
        audio->Play_ThemeSong(SoundType::THEME_SONG);
    }
}

void MainMenuMusic::RemapReferences(const engine::CloneMap& map) { map.Remap(optionsManager); }

}  // namespace game
