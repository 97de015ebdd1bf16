// Rays against a collider's box or sphere (see Collider.h).
#include "engine/input/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

std::optional<float> Collider::Raycast(const Ray& ray) const {
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    if (shape == Shape::Sphere) {
        float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        if (!(r > 0)) return std::nullopt;
        Vec3 oc = ray.origin - WorldCenter();
        float b = Vec3::Dot(oc, ray.direction);
        float c = Vec3::Dot(oc, oc) - r * r;
        if (c <= 0) return 0.0f;  // inside
        // Half-b quadratic, valid for a direction of length 1. From 5 units before a sphere of
        // radius 1: b = -5, c = 24, disc = 1, so the entry is at 5 - 1 = 4. From outside, b > 0
        // means heading away.
        float disc = b * b - c;
        if (b > 0 || disc < 0) return std::nullopt;
        return -b - std::sqrt(disc);
    }
    // Box: the ray in the box's local space, where the box is axis-aligned (the parameter along
    // the ray is the same in both spaces).
    for (float s : {scale.x, scale.y, scale.z})
        if (std::fabs(s) < 1e-9f) return std::nullopt;
    Quat inv = t.Rotation().Inverse();
    Vec3 o = t.InverseTransformPoint(ray.origin);
    Vec3 d = inv * ray.direction;
    // d is not made unit length again, or distances would come out in local units. At scale 2,
    // world start -5 becomes -2.5 and step 0.5; a face at -0.5 gives t = 4.
    d = {d.x / scale.x, d.y / scale.y, d.z / scale.z};
    float lo[3] = {center.x - size.x / 2, center.y - size.y / 2, center.z - size.z / 2};
    float hi[3] = {center.x + size.x / 2, center.y + size.y / 2, center.z + size.z / 2};
    float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    // Starting at 0 cuts off what lies behind the origin and gives 0 from inside.
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by almost zero; it meets the slab only if it
        // starts between them.
        if (std::fabs(dd[i]) < 1e-12f) {
            if (oo[i] < lo[i] || oo[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - oo[i]) / dd[i], t2 = (hi[i] - oo[i]) / dd[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace engine
