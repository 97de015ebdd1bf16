// How to make one clip: its voices and its tracks of music, mixed at a gain. A clip that loops is
// made so that its end joins its start (sounds that ring past the end continue at the start).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth/TrackRecipe.h"
#include "engine/audio/synth/VoiceRecipe.h"

namespace engine::synth {

struct ClipRecipe {
    std::string name;
    int sampleRate = 22050;
    float gain = 1.0f;
    bool loop = false;
    float length = 0;   // seconds; 0: as long as its sounds (or its beats)
    float tempo = 120;  // beats a minute, for tracks
    float beats = 0;    // length in beats when `length` is 0 (music)
    std::vector<VoiceRecipe> voices;
    std::vector<TrackRecipe> tracks;
};

}  // namespace engine::synth
