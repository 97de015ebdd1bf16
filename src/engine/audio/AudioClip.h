// A sound ready to play: mono 16-bit PCM samples at a sample rate, under the name sources ask for.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
    // A clip of silence `seconds` long (tests, placeholders).
    static AudioClip Silence(std::string name, float seconds, int sampleRate = 22050) {
        AudioClip c;
        c.name = std::move(name);
        c.sampleRate = sampleRate;
        c.samples.assign(seconds > 0 ? static_cast<size_t>(std::lround(seconds * sampleRate)) : 0, 0);
        return c;
    }
};

}  // namespace engine
