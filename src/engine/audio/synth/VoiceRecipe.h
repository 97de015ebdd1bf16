// One sound of a clip: a wave (or noise) with its pitch and pitch sweep, loudness envelope,
// filter, and when it starts. `repeat` sounds it several times, each a little different (a rattle).
#pragma once

#include <cstdint>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Filter.h"
#include "engine/audio/synth/Oscillator.h"

namespace engine::synth {

struct VoiceRecipe {
    struct Repeat {
        int count = 1;
        float every = 0.1f;        // seconds between starts
        float jitter = 0.0f;       // up to this many seconds earlier or later
        float gainJitter = 0.0f;   // fraction of the gain taken away at random
        float pitchJitter = 0.0f;  // fraction of the pitch added or taken away at random
    };

    Oscillator::Wave wave = Oscillator::Wave::Sine;
    float duty = 0.5f;          // square waves
    float freq = 440.0f;        // Hz at the start
    float freqEnd = 0.0f;       // Hz at the end of the held part; 0: no sweep
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float vibratoRate = 5.0f;   // Hz
    float start = 0.0f;         // seconds into the clip
    float length = 0.2f;        // seconds held (the envelope's release follows)
    float gain = 1.0f;
    Envelope envelope;
    Filter filter;
    Repeat repeat;
    std::uint32_t seed = 1;     // its noise and jitter
};

}  // namespace engine::synth
