// Matrix builders (see Mat4.h).
#include "render/Mat4.h"

#include <cmath>

namespace render {

// The first three columns are the turned axes, each stretched by its own scale; the quaternion
// must have unit length. A quarter turn about y sends +z to +x.
Mat4 Mat4::Pose(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::View(engine::Vec3 position, engine::Quat rotation) {
    // The inverse of the camera's pose: rotate back, after moving the camera to the origin.
    Mat4 r = Pose({0, 0, 0}, rotation.Inverse(), {1, 1, 1});
    // The matrix has no translation yet, so this only rotates.
    engine::Vec3 t = r.TransformPoint(-position);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    // Dividing by 360 halves the angle while converting it to radians; 90 degrees gives t = 1.
    float t = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
    Mat4 r;
    for (float& v : r.m) v = 0;
    r.m[0] = t / (aspect > 0 ? aspect : 1);
    r.m[5] = t;
    // With n = 1 and f = 3 this is 2 and m[14] is -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    r.m[10] = (f + n) / (f - n);
    r.m[11] = 1;  // w = z: the camera looks along +z
    r.m[14] = -2 * f * n / (f - n);
    return r;
}

// The right-hand matrix applies first to a point.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

}  // namespace render
