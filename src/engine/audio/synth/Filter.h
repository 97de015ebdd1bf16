// A resonant filter (state-variable, stable up to the top of the range): low-pass, high-pass or
// band-pass, with a cutoff that may sweep from `cutoff` to `cutoffEnd` over a sound.
#pragma once

namespace engine::synth {

class Filter {
public:
    enum class Type { None, LowPass, HighPass, BandPass };

    Type type = Type::None;
    float cutoff = 1000.0f;    // Hz
    float cutoffEnd = 0.0f;    // Hz at the end of the sound; 0: no sweep
    float resonance = 0.0f;    // 0 (smooth) .. 0.95 (ringing)

    void Reset() { ic1_ = ic2_ = 0; }
    // Filters one sample `progress` (0..1) of the way through the sound.
    float Process(float x, float progress, float sampleRate);

private:
    float ic1_ = 0, ic2_ = 0;
    float lastCutoff_ = -1, g_ = 0, k_ = 2;
};

}  // namespace engine::synth
