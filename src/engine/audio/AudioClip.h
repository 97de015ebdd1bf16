// A sound ready to play: mono 16-bit PCM samples at a sample rate, under the name sources ask for
// (or, where the samples are not needed or are held elsewhere, only its length).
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
    // Its length in samples when it holds none: a clip for a device that plays no samples, or one
    // whose samples the sound card holds.
    std::size_t frames = 0;

    std::size_t FrameCount() const { return samples.empty() ? frames : samples.size(); }
    float Length() const { return sampleRate > 0 ? static_cast<float>(FrameCount()) / sampleRate : 0.0f; }
    // A clip `seconds` long that holds no samples: all a device that plays none needs.
    static AudioClip OfLength(std::string name, float seconds, int sampleRate = 22050) {
        AudioClip c;
        c.name = std::move(name);
        c.sampleRate = sampleRate;
        c.frames = seconds > 0 ? static_cast<size_t>(std::lround(seconds * sampleRate)) : 0;
        return c;
    }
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
