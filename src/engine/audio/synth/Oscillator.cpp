/*
 * Produces one sample per call from a phase that moves on by frequency over sample rate, so pitch
 * can change between samples without a jump in phase. Noise ignores the phase and frequency.
 */
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {
// The correction that rounds a wave's jump over one sample (poly-BLEP).
float Blep(float t, float dt) {
    // A step of 0 matches neither branch for a phase in [0, 1), so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

float Oscillator::Next(float frequency, float sampleRate) {
    if (wave_ == Wave::Noise) return noise_.Next();
    float dt = std::clamp(frequency / sampleRate, 0.0f, 0.5f);
    float p = phase_;
    float out = 0;
    switch (wave_) {
        case Wave::Sine: out = std::sin(2.0f * std::numbers::pi_v<float> * p); break;
        case Wave::Saw: out = 2.0f * p - 1.0f - Blep(p, dt); break;
        case Wave::Square: {
            float duty = std::clamp(duty_, 0.05f, 0.95f);
            // Shifts the phase so that q is 0 at the falling edge, where p equals the duty; Blep
            // can then smooth that edge too.
            float q = p + 1.0f - duty;
            q -= std::floor(q);
            out = (p < duty ? 1.0f : -1.0f) + Blep(p, dt) - Blep(q, dt);
            break;
        }
        case Wave::Triangle: out = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
        case Wave::Noise: break;
    }
    phase_ += dt;
    // One subtraction is enough because dt is at most 0.5.
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return out;
}

}  // namespace engine::synth
