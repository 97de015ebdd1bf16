// An animator: parameters, state choice, clip advance and its events (see Animator.h).
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
const std::string kNoState;
}

Animator::Animator(const Animator& o) : ComponentOf(o), speed(o.speed), controller_(o.controller_), values_(o.values_) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    if (controller_)
        for (auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    state_ = -1;
    previousState_.clear();
    clipTime_ = stateTime_ = 0;
    loops_ = 0;
}

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->ParameterIndex(name) >= 0; }

void Animator::SetBool(const std::string& name, bool value) {
    if (!controller_) return;
    int i = controller_->ParameterIndex(name);
    if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    if (!controller_) return false;
    int i = controller_->ParameterIndex(name);
    return i >= 0 && values_[i] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (!controller_) return;
    int i = controller_->ParameterIndex(name);
    if (i >= 0) values_[i] = value;
}

float Animator::GetFloat(const std::string& name) const {
    if (!controller_) return 0;
    int i = controller_->ParameterIndex(name);
    return i >= 0 ? values_[i] : 0;
}

const std::string& Animator::CurrentState() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->States()[state_].name;
}

const AnimationClip* Animator::CurrentClip() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->Clips()[controller_->States()[state_].clip];
}

float Animator::NormalizedTime() const {
    const AnimationClip* c = CurrentClip();
    return c && c->length > 0 ? static_cast<float>(clipTime_ / c->length) : 0;
}

void Animator::OnCreate() { AnimatorSystem::Of(runtime()).Register(*this); }

void Animator::Enter(int state) {
    previousState_ = CurrentState();
    state_ = state;
    clipTime_ = stateTime_ = 0;
    loops_ = 0;
}

void Animator::Fire(const AnimationClip& clip, double from, double to, bool fromInclusive) {
    for (const AnimationEvent& e : clip.events) {
        bool after = fromInclusive ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        // The receivers as they are now; an event may destroy or disable things.
        std::vector<Handle<Component>> receivers;
        for (auto& c : gameObject().Components())
            if (c->HasMethod(e.method)) receivers.emplace_back(c.get());
        for (auto& h : receivers)
            if (Component* c = h.Get()) c->CallMethod(e.method);
        if (!IsAlive() || !IsActiveAndEnabled()) return;
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || controller_->States().empty()) return;
    Handle<Animator> self(this);
    int chosen = controller_->Choose(values_);
    bool entered = chosen != state_;
    if (entered) Enter(chosen);
    const auto& st = controller_->States()[state_];
    const AnimationClip& clip = controller_->Clips()[st.clip];
    float rate = std::max(0.0f, speed) * st.speed * (st.speedParameter >= 0 ? values_[st.speedParameter] : 1.0f);
    rate = std::max(0.0f, rate);
    double step = static_cast<double>(dt) * rate;
    double length = clip.length;
    stateTime_ += step;
    double from = clipTime_;
    double to = from + step;
    bool inclusive = entered;
    // Each pass fires the events of one stretch of the clip; a loop starts the next at 0.
    for (int guard = 0; guard < 1000; ++guard) {
        if (!clip.loop || to < length) {
            double end = clip.loop ? to : std::min(to, length);
            if (end > from || inclusive) Fire(clip, from, end, inclusive);
            if (!self) return;
            clipTime_ = end;
            return;
        }
        Fire(clip, from, length, inclusive);
        if (!self || !IsActiveAndEnabled() || state_ < 0) return;
        to -= length;
        from = 0;
        inclusive = true;
        ++loops_;
        clipTime_ = 0;
    }
    clipTime_ = std::fmod(to, length);
}

}  // namespace engine
