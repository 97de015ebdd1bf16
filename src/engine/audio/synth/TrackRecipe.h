// A line of music: an instrument (a voice without its pitch and time) playing the notes of a
// melody, written as text (see Melody), at the clip's tempo.
#pragma once

#include <string>

#include "engine/audio/synth/VoiceRecipe.h"

namespace engine::synth {

struct TrackRecipe {
    VoiceRecipe instrument;
    std::string notes;
    float legato = 0.9f;   // share of each note's time that it is held
    float startBeat = 0;   // where the melody begins, in beats
};

}  // namespace engine::synth
