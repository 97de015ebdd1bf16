// Sampling a clip's pose track (see AnimationClip.h and PoseSampling.h).
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PoseSampling.h"

namespace engine {
namespace {
// sin x for x from 0 to pi/2 (a stretch's angle is at most that: its keys were turned to the same
// side) to within 4e-6, without the library's range reduction.
inline float SinToQuarterTurn(float x) {
    const float x2 = x * x;
    return x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}
}  // namespace

PoseCurve MakePoseCurve(const PoseTrack& track) {
    PoseCurve curve;
    curve.rotations.reserve(track.keys.size());
    for (const PoseKey& k : track.keys) {
        Quat q = Quat::Euler(k.rotation);
        if (!curve.rotations.empty() && Quat::Dot(curve.rotations.back(), q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        curve.rotations.push_back(q);
    }
    for (std::size_t i = 1; i < curve.rotations.size(); ++i) {
        PoseCurve::Stretch& s = curve.stretches.emplace_back();
        const float d = std::clamp(Quat::Dot(curve.rotations[i - 1], curve.rotations[i]), -1.0f, 1.0f);
        if (d < 0.9995f) {
            s.angle = std::acos(d);
            s.inverseSin = 1.0f / SinToQuarterTurn(s.angle);
        }
    }
    return curve;
}

PartPose SampleKeys(const std::vector<PoseKey>& keys, const PoseCurve& curve, float time) {
    PartPose p;
    const std::size_t n = keys.size();
    if (n == 0) return p;
    if (n == 1 || time <= keys.front().time) {
        p.position = keys.front().position;
        p.rotation = curve.rotations.front();
        p.scale = keys.front().scale;
        return p;
    }
    if (time >= keys.back().time) {
        p.position = keys.back().position;
        p.rotation = curve.rotations.back();
        p.scale = keys.back().scale;
        return p;
    }
    // A clip has a handful of keys a part: a walk from the front is as quick as a search.
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const PoseKey& a = keys[i - 1];
    const PoseKey& b = keys[i];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    p.position = Vec3::Lerp(a.position, b.position, t);
    p.scale = Vec3::Lerp(a.scale, b.scale, t);
    const PoseCurve::Stretch& s = curve.stretches[i - 1];
    float wa = 1 - t, wb = t;
    if (s.angle > 0) {
        wa = SinToQuarterTurn(wa * s.angle) * s.inverseSin;
        wb = SinToQuarterTurn(wb * s.angle) * s.inverseSin;
    }
    const Quat& qa = curve.rotations[i - 1];
    const Quat& qb = curve.rotations[i];
    p.rotation = {qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb};
    // Linear between near keys leaves a hair off unit length: the transform normalizes what it is given.
    if (s.angle == 0) p.rotation = p.rotation.Normalized();
    return p;
}

PartPose SampleTrack(const PoseTrack& track, float time) { return SampleKeys(track.keys, MakePoseCurve(track), time); }

}  // namespace engine
