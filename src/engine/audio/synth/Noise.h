// White noise from its own small generator, so a sound's noise is the same on every run and never
// draws from the game's random numbers.
#pragma once

#include <cstdint>

namespace engine::synth {

class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}
    // The next sample, uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    // A value uniform in [0, 1] (for jitter).
    float Unit() { return (Next() + 1.0f) * 0.5f; }

private:
    std::uint32_t state_;
};

}  // namespace engine::synth
