// The animators step of the frame (see AnimatorSystem.h).
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHandler(Phase::Animators, [this] { Step(); });
}

AnimatorSystem& AnimatorSystem::Of(Runtime& runtime) { return runtime.Extension<AnimatorSystem>(); }

void AnimatorSystem::Register(Animator& a) { animators_.emplace_back(a); }

void AnimatorSystem::Step() {
    std::erase_if(animators_, [](auto& h) { return !h; });
    float dt = runtime_.time().deltaTime;
    // By index: an event may create animators (they join from the next frame on).
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Handle<Animator> h = animators_[i];
        if (Animator* a = h.Get(); a && a->IsActiveAndEnabled()) a->Advance(dt);
    }
}

}  // namespace engine
