// The shake of a virtual camera's noise channel (see CameraNoise.h).
#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
// A smooth wobble in [-1, 1] from two incommensurate sines; `lane` decorrelates the axes.
float Wobble(double t, int lane) {
    constexpr double twoPi = 2 * std::numbers::pi;
    double a = std::sin(twoPi * t * (1.0 + 0.173 * lane) + 1.7 * lane);
    double b = std::sin(twoPi * t * (2.31 + 0.129 * lane) + 0.6 + 2.9 * lane);
    return static_cast<float>((a + 0.5 * b) / 1.5);
}
}  // namespace

Vec3 CameraNoise::PositionOffset(double time) const {
    if (amplitudeGain == 0) return {};
    double t = time * frequency * frequencyGain;
    return Vec3{Wobble(t, 0) * positionAmplitude.x, Wobble(t, 1) * positionAmplitude.y,
                Wobble(t, 2) * positionAmplitude.z} *
           amplitudeGain;
}

Vec3 CameraNoise::RotationOffset(double time) const {
    if (amplitudeGain == 0) return {};
    double t = time * frequency * frequencyGain;
    return Vec3{Wobble(t, 3) * rotationAmplitude.x, Wobble(t, 4) * rotationAmplitude.y,
                Wobble(t, 5) * rotationAmplitude.z} *
           amplitudeGain;
}

}  // namespace engine
