// A 4 x 4 matrix for the renderer (column-major, as GL takes it) with the few builders drawing
// needs: a pose (translation, rotation, scale), a camera's view, and a perspective projection.
// World space follows the engine: x right, y up, z forward (the army faces +z).
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace render {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Scale, then rotate, then translate.
    static Mat4 Pose(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    // World to camera space of a camera at `position` turned by `rotation`, looking along its +z.
    static Mat4 View(engine::Vec3 position, engine::Quat rotation);
    // Camera space (+z forward) to clip space; depth -1 at `nearZ`, +1 at `farZ`.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    engine::Vec3 TransformPoint(engine::Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    engine::Vec3 TransformVector(engine::Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    Vec4 Transform(engine::Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
    }
};

}  // namespace render
