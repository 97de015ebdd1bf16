/*
 * Puts one object for sound and one for haptics into the given scene, then fills the audio
 * component's mixer group and sound list from the asset table, passing `errors` to that read.
 */
#include "scenes/AudioManagerBuilder.h"

#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "scenes/SceneAssets.h"
#include "scenes/SoundAssets.h"

namespace scenes {

void BuildAudioAndHaptics(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    auto& audio = scene.CreateObject("AudioManager").AddComponent<game::AudioManager>();
    SoundAssets::ReadTable(assets, audio.mixerGroup, audio.sounds, errors);
    scene.CreateObject("HapticManager").AddComponent<game::HapticManager>();
}

}  // namespace scenes
