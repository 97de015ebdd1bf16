// Rotations as unit quaternions, with Euler angles in degrees (applied z, then x, then y).
#pragma once

#include <cmath>

#include "engine/math/Vec.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {}; }
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The rotation that turns +z toward `forward` with y kept up as far as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Spherical interpolation the short way round.
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);  // degrees between two rotations

    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Inline: every set rotation passes through it (the animators set hundreds a frame).
    Quat Normalized() const {
        const float l = std::sqrt(x * x + y * y + z * z + w * w);
        if (l < 1e-9f) return Identity();
        return {x / l, y / l, z / l, w / l};
    }
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quat&) const = default;
};

}  // namespace engine
