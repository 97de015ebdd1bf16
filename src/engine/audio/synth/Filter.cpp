/*
 * Filters one sample at a time, carrying two state values between calls, so samples must arrive in
 * order and Reset belongs between separate sounds.
 */
#include "engine/audio/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

float Filter::Process(float x, float progress, float sampleRate) {
    if (type == Type::None) return x;
    float fc = cutoff;
    // The sweep is geometric, equal ratios in equal times: from 1000 to 4000 Hz, halfway gives
    // 2000.
    if (cutoffEnd > 0 && cutoff > 0) fc = cutoff * std::pow(cutoffEnd / cutoff, std::clamp(progress, 0.0f, 1.0f));
    // Staying below half the sample rate keeps the tangent below finite and positive.
    fc = std::clamp(fc, 10.0f, sampleRate * 0.49f);
    if (fc != lastCutoff_) {
        lastCutoff_ = fc;
        g_ = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
        k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
    }
    float a1 = 1.0f / (1.0f + g_ * (g_ + k_));
    float a2 = g_ * a1;
    float a3 = g_ * a2;
    float v3 = x - ic2_;
    float v1 = a1 * ic1_ + a2 * v3;
    float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (type) {
        case Type::LowPass: return v2;
        case Type::HighPass: return x - k_ * v1 - v2;
        case Type::BandPass: return v1;
        case Type::None: break;
    }
    return x;
}

}  // namespace engine::synth
