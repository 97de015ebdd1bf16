// The game's sound as data, in assets/audio/: clips.json holds the recipes of every clip (made by
// the synthesiser as they are first needed), sounds.json the audio manager's table (kind, clip and playback
// settings of each sound). Reading checks every value and that each sound's clip has a recipe.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "game/settings/Sound.h"

namespace scenes {

class SceneAssets;

class SoundAssets {
public:
    static constexpr const char* kClipsFile = "audio/clips.json";
    static constexpr const char* kSoundsFile = "audio/sounds.json";

    // The audio manager's table and output group; faults are added to `errors`.
    static bool ReadTable(const SceneAssets& assets, std::string& mixerGroup, std::vector<game::Sound>& sounds,
                          std::vector<std::string>& errors);
    // Checks every clip's recipe and gives it to the device, to be synthesised when first needed (as
    // its length alone, at once, to a device that plays no samples).
    static bool MakeClips(const SceneAssets& assets, engine::AudioDevice& device, std::vector<std::string>& errors);
};

}  // namespace scenes
