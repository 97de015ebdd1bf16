// The loudness of a note over time: it rises over `attack`, falls over `decay` to the `sustain`
// level, holds while the note is held and dies away over `release` once it is let go. `curve`
// above 1 makes the fall sharper (plucked and struck sounds).
#pragma once

namespace engine::synth {

class Envelope {
public:
    float attack = 0.005f;   // seconds
    float decay = 0.1f;      // seconds
    float sustain = 0.7f;    // level 0..1
    float release = 0.1f;    // seconds
    float curve = 1.0f;      // exponent on the level

    // The level (0..1) `t` seconds after the note began, for a note held `held` seconds.
    float Level(float t, float held) const;
    // How long a note held `held` seconds sounds.
    float Sounding(float held) const { return held + release; }

private:
    float HeldLevel(float t) const;
};

}  // namespace engine::synth
