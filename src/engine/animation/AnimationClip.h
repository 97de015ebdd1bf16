// One clip of an animator's state: a length in seconds, whether it loops, events at times in the
// clip that call the method of that name on the animator's object's components, and pose tracks
// that move the model's parts (child objects such as "Model/Body/RightArm") away from their rest
// pose: a walk swings the legs, an attack swings the arm holding the weapon.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
};

// Where a part is at one time of the clip, relative to its rest pose (its local pose as built).
struct PoseKey {
    float time = 0;        // seconds into the clip
    Vec3 position{};       // added to the part's rest local position (parent space)
    Vec3 rotation{};       // Euler degrees, applied after the part's rest local rotation (rest * Euler(rotation))
    Vec3 scale{1, 1, 1};   // multiplies the rest local scale
};

// The keys of one part. Its path names a descendant of the animator's object, never the object
// itself (game code turns a unit's root to face its enemy; the animator leaves it alone).
struct PoseTrack {
    std::string part;           // "Model/Body/RightArm"
    std::vector<PoseKey> keys;  // by time, later and later
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationEvent> events;  // by time
    std::vector<PoseTrack> tracks;
};

// A part's offset from its rest pose: rest position + position, rest rotation * rotation, rest
// scale scaled by scale.
struct PartPose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

// Samples a track `time` seconds into its clip: positions and scales between two keys linearly,
// rotations by slerp; before the first key the first holds, after the last the last. (The animator
// samples curves its controller prepared once; this one prepares the track's on every call, for
// tools and tests.)
PartPose SampleTrack(const PoseTrack& track, float time);

}  // namespace engine
