// The noise channel of a virtual camera: while its amplitude gain is above 0 the live camera's pose
// shakes, its offsets proportional to the gain. The shake is a smooth, repeatable function of the
// run's time (no random numbers are drawn, so replays are unaffected).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class CameraNoise : public ComponentOf<CameraNoise> {
public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    Vec3 positionAmplitude{0.25f, 0.25f, 0.1f};  // world units at gain 1, along the camera's axes
    Vec3 rotationAmplitude{1.0f, 1.0f, 0.5f};    // degrees at gain 1 (pitch, yaw, roll)
    float frequency = 6;                         // base shakes per second at frequency gain 1

    // The offsets at a time, in the camera's own axes; zero at gain 0.
    Vec3 PositionOffset(double time) const;
    Vec3 RotationOffset(double time) const;
};

}  // namespace engine
