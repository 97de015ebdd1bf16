/*
 * Expands a 64-bit seed into two state words and maps the resulting stream to integer and float
 * ranges. Both Range overloads draw through NextU32, so the order of calls decides which numbers a
 * caller gets; an empty range draws nothing.
 */
#include "engine/services/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
    // An all-zero state maps to itself, so the stream would be 0 forever.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

// xoroshiro128+; the high 32 bits are the best mixed.
std::uint32_t Random::NextU32() {
    std::uint64_t s0 = state_[0], s1 = state_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = Rotl(s1, 37);
    return static_cast<std::uint32_t>(result >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Unbiased: multiply-shift with rejection of the short tail.
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // Equals 2^32 mod span. For span 6 it is 4, so low words 0 to 3 are redrawn; the outer
        // test skips this division when low already rules out a redraw.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits over [0, 1] inclusive.
    float u = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    float v = min + (max - min) * u;
    // Rounding can carry the sum just past max.
    return v > max ? max : v;
}

}  // namespace engine
