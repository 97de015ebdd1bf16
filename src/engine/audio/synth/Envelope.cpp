/*
 * Computes a note's level at a moment from the time since its start and the time it was held.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

float Envelope::HeldLevel(float t) const {
    if (t < attack) return attack > 0 ? t / attack : 1.0f;
    t -= attack;
    if (t < decay) return 1.0f - (1.0f - sustain) * (t / decay);
    return sustain;
}

float Envelope::Level(float t, float held) const {
    if (t < 0) return 0;
    float level;
    if (t < held) {
        level = HeldLevel(t);
    } else {
        // Release starts from the level reached, not from sustain: with attack 0.1, a note let go
        // at 0.05 fades from 0.5.
        float from = HeldLevel(held);
        float since = t - held;
        level = release > 0 && since < release ? from * (1.0f - since / release) : 0.0f;
    }
    level = std::clamp(level, 0.0f, 1.0f);
    return curve == 1.0f ? level : std::pow(level, curve);
}

}  // namespace engine::synth
