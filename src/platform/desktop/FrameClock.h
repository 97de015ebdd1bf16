// Real time between frames, clamped: a frame after a stall (a dragged window, a debugger, a tab
// brought back) advances the game by at most kMaxStep, so nothing jumps or tunnels.
#pragma once

namespace platform {

class FrameClock {
public:
    static constexpr double kMaxStep = 0.1;

    // Seconds since the last call (or Reset), from a clock reading in seconds, in [0, kMaxStep].
    double Next(double now) {
        double dt = started_ ? now - last_ : 0;
        started_ = true;
        last_ = now;
        if (!(dt > 0)) return 0;
        return dt > kMaxStep ? kMaxStep : dt;
    }
    // The next frame counts from this reading (after a pause).
    void Reset(double now) {
        started_ = true;
        last_ = now;
    }

private:
    bool started_ = false;
    double last_ = 0;
};

}  // namespace platform
