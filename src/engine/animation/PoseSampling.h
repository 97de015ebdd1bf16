// The one sampler of pose keys behind SampleTrack and the animator. A track's rotations are
// converted once into a curve (when the controller is read): the keys' quaternions, each turned
// to the same side as the one before so that every stretch goes the short way, and every
// stretch's angle, so that a sample costs two sines and no square root.
#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct PoseCurve {
    struct Stretch {
        float angle = 0;     // radians between the keys' quaternions; 0: too close to tell, blend linearly
        float inverseSin = 0;
    };
    std::vector<Quat> rotations;   // one a key
    std::vector<Stretch> stretches;  // stretch i runs from key i to key i + 1
};

PoseCurve MakePoseCurve(const PoseTrack& track);
PartPose SampleKeys(const std::vector<PoseKey>& keys, const PoseCurve& curve, float time);

}  // namespace engine
