// The animators step of the frame: advances every active, enabled animator by the frame's
// deltaTime, in creation order.
#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Animator;
class Runtime;

class AnimatorSystem {
public:
    explicit AnimatorSystem(Runtime& runtime);
    AnimatorSystem(const AnimatorSystem&) = delete;
    static AnimatorSystem& Of(Runtime& runtime);

    void Register(Animator& animator);

private:
    void Step();
    Runtime& runtime_;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
