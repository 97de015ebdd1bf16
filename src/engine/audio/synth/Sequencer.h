// Turns a track's melody into the voices that play it: one per note of each chord, at its time in
// seconds for the tempo, held for the track's legato share of its length.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth/TrackRecipe.h"
#include "engine/audio/synth/VoiceRecipe.h"

namespace engine::synth {

class Sequencer {
public:
    // False, with `error` set, when the track's notes are not a melody. `beats` gets the
    // melody's end in beats (from the clip's start).
    static bool Schedule(const TrackRecipe& track, float tempo, std::vector<VoiceRecipe>& out, float* beats,
                         std::string& error);
};

}  // namespace engine::synth
