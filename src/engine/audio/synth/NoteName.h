// Note names as frequencies: "A4" is 440 Hz; letters A to G, then "#" or "b", then the octave
// (0 to 9), in equal temperament.
#pragma once

#include <optional>
#include <string_view>

namespace engine::synth {

class NoteName {
public:
    static std::optional<float> Frequency(std::string_view name);
};

}  // namespace engine::synth
