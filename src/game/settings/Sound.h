// One entry of the audio manager's table: the kind it is found by, the clip, its playback
// settings with their random spread, and the source the manager gives it at creation.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/settings/SoundType.h"

namespace game {

struct Sound {
    SoundType soundType = SoundType::THEME_SONG;
    std::string clip;              // the clip's name; empty: none
    float volume = 0.75f;          // 0 to 1
    float volumeVariance = 0.1f;   // total width of the random volume spread, a fraction of volume
    float pitch = 1.0f;
    float pitchVariance = 0.1f;    // total width of the random pitch spread, a fraction of pitch
    bool loop = false;
    std::string mixerGroup;        // set at creation to the manager's group
    engine::Handle<engine::AudioSource> source;  // made at creation, one per entry
};

}  // namespace game
