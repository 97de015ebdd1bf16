// The one random source of a run: seedable, and with its own mapping to ranges, so that a seed
// gives the same numbers on every platform and library (replays rely on it).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // A whole number in [min, max); min when the range is empty.
    int Range(int min, int max);
    // A float in [min, max], both bounds included.
    float Range(float min, float max);
    std::uint32_t NextU32();

private:
    std::uint64_t state_[2] = {};
};

}  // namespace engine
