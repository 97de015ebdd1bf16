// Game time of the current frame. Headless runs advance it in fixed steps of 1/60 s.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;         // seconds since the run began, at the start of this frame
    float deltaTime = 0;     // seconds since the previous frame (0 on the first)
    std::int64_t frame = 0;  // frames since the run began (0 is the first)
    static constexpr float kHeadlessStep = 1.0f / 60.0f;
};

}  // namespace engine
