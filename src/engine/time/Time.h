// Game time of the current frame. Headless runs advance it in fixed steps of 1/60 s. A drawn frame
// runs one step of game time, or several (a runtime set to more steps per frame), or none (a paused
// runtime): `frame` counts the steps, which is what the game's per-frame rules see, and `drawnFrame`
// the frames drawn, which is what the trace shows.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;              // seconds since the run began, at the start of this step
    float deltaTime = 0;          // seconds since the previous step (0 on the first)
    std::int64_t frame = 0;       // steps of game time since the run began (0 is the first)
    std::int64_t drawnFrame = 0;  // frames drawn since the run began (0 is the first)
    static constexpr float kHeadlessStep = 1.0f / 60.0f;
};

}  // namespace engine
