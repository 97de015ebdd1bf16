// A tone generator: sine, square (with a duty cycle), saw and triangle waves, or white noise.
// Square and saw are band-limited at their edges so that high notes do not whistle.
#pragma once

#include <cstdint>

#include "engine/audio/synth/Noise.h"

namespace engine::synth {

class Oscillator {
public:
    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    explicit Oscillator(Wave wave = Wave::Sine, float duty = 0.5f, std::uint32_t seed = 1)
        : wave_(wave), duty_(duty), noise_(seed) {}

    // The next sample in [-1, 1] of a wave of `frequency` Hz played at `sampleRate`.
    float Next(float frequency, float sampleRate);

private:
    Wave wave_;
    float duty_;
    float phase_ = 0;  // 0..1 through the period
    Noise noise_;
};

}  // namespace engine::synth
