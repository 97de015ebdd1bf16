// One clip of an animator's state: a length in seconds, whether it loops, and events at times in
// the clip that call the method of that name on the animator's object's components.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationEvent> events;  // by time
};

}  // namespace engine
