// An animator: parameters, state choice, clip advance and its events, and the pose it writes to
// the model's parts (see Animator.h).
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Moves an animation state machine along by one step at a time and writes the resulting local pose
// to the transforms of child objects. Advance drives it: it binds the parts if needed, lets the
// controller choose a state from values_, runs the clip time forward firing the events passed, and
// poses the parts last. Restart and Unbind undo the two halves of this, the playback position and
// the bound parts. A state_ of -1 means no state has been entered, and kNoState is the name given
// out for it.
const std::string kNoState;
}

// A copy takes the playback speed, the controller and the parameter values only. Playback and
// bound parts start at their defaults, so the copy finds the parts under its own object instead of
// writing to the original's.
Animator::Animator(const Animator& o) : ComponentOf(o), speed(o.speed), controller_(o.controller_), values_(o.values_) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must come before the controller changes: parts_ follows the old controller's part indices,
    // and the parts must stand at rest again when the next Bind reads their rest poses.
    Unbind();
    controller_ = std::move(controller);
    // values_ runs parallel to the controller's Parameters(), so an index from ParameterIndex fits
    // both.
    values_.clear();
    if (controller_)
        for (auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    Restart();
}

void Animator::Restart() {
    // With -1 the next Advance sees a change whatever state is chosen, and recognises it as a
    // first entry, which takes no blend.
    state_ = -1;
    previousState_.clear();
    clipTime_ = stateTime_ = 0;
    loops_ = 0;
    blendTime_ = blendLength_ = 0;
}

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->ParameterIndex(name) >= 0; }

void Animator::SetBool(const std::string& name, bool value) {
    if (!controller_) return;
    int i = controller_->ParameterIndex(name);
    // Bools share the float array as 1 and 0; GetBool reads anything but 0 as true.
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

void Animator::OnDisable() {
    Unbind();
    Restart();
}

void Animator::Enter(int state) {
    // Read the name before state_ is overwritten. On a first entry it is empty.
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

float Animator::BlendWeight() const {
    // 0.05 s into a 0.2 s blend gives 0.25; a blend length of 0 gives full weight at once.
    return blendLength_ > 0 ? static_cast<float>(std::min(1.0, blendTime_ / blendLength_)) : 1.0f;
}

bool Animator::MissingParts(std::vector<std::string>& out) const {
    return controller_ && !controller_->CheckParts(gameObject(), out);
}

void Animator::Rebind() { Unbind(); }

void Animator::Bind() {
    parts_.clear();
    if (controller_) {
        parts_.reserve(controller_->Parts().size());
        for (const std::string& path : controller_->Parts()) {
            // An entry is added even for a path that leads nowhere, so that parts_[i] stays the
            // controller's part i.
            Part& part = parts_.emplace_back();
            GameObject* o = gameObject().Find(path);
            if (!o || o == &gameObject()) continue;
            part.object = o;
            part.transform = &o->transform();
            // Whatever pose the part has now becomes its rest pose, which is why Unbind restores
            // the old one before letting go of a part.
            part.rest = {part.transform->LocalPosition(), part.transform->LocalRotation(), part.transform->LocalScale()};
            part.restTurned = !(part.rest.rotation == Quat::Identity());
            part.from = part.rest;
        }
    }
    bound_ = true;
}

void Animator::Unbind() {
    for (Part& part : parts_)
        if (part.object) {
            part.transform->SetLocalPosition(part.rest.position);
            part.transform->SetLocalRotation(part.rest.rotation);
            part.transform->SetLocalScale(part.rest.scale);
        }
    parts_.clear();
    bound_ = false;
}

// Reads the transforms themselves, so a change of state in the middle of a blend starts from the
// mixed pose on screen and nothing jumps.
void Animator::HoldPose() {
    for (Part& part : parts_)
        if (part.object)
            part.from = {part.transform->LocalPosition(), part.transform->LocalRotation(), part.transform->LocalScale()};
}

namespace {
// a * b, kept here so that the pose loop inlines it.
inline Quat Mul(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// The crossfade's turn: a linear blend the short way round (the transform normalizes it). Over a
// blend's fraction of a second it cannot be told from a slerp, and halfway it is the same.
inline Quat Blend(const Quat& a, Quat b, float w) {
    // q and -q are the same turn; flipping one when the dot product is negative makes the blend
    // take the short way.
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w};
}
}  // namespace

void Animator::WritePose() {
    const int clip = controller_->States()[state_].clip;
    const float time = static_cast<float>(clipTime_);
    const float w = BlendWeight();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        if (!part.object) continue;
        Vec3 position = part.rest.position;
        Quat rotation = part.rest.rotation;
        Vec3 scale = part.rest.scale;
        if (const int track = controller_->TrackOf(clip, static_cast<int>(i)); track >= 0) {
            const PartPose s = controller_->Sample(clip, track, time);
            position += s.position;
            // The sample is applied after the rest rotation, in that order. An identity rest needs
            // no product.
            rotation = part.restTurned ? Mul(rotation, s.rotation) : s.rotation;
            scale = scale.Scaled(s.scale);
        }
        if (w < 1) {
            position = Vec3::Lerp(part.from.position, position, w);
            rotation = Blend(part.from.rotation, rotation, w);
            scale = Vec3::Lerp(part.from.scale, scale, w);
        }
        part.transform->SetLocalPosition(position);
        part.transform->SetLocalRotation(rotation);
        part.transform->SetLocalScale(scale);
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || controller_->States().empty()) return;
    Handle<Animator> self(this);
    if (!bound_) Bind();
    int chosen = controller_->Choose(values_);
    bool entered = chosen != state_;
    if (entered) {
        const bool first = state_ < 0;
        Enter(chosen);
        // The pose blends from where the parts stand now; the first state is taken at once.
        if (!first) HoldPose();
        blendTime_ = 0;
        blendLength_ = first ? 0 : controller_->States()[state_].blend;
    }
    blendTime_ += static_cast<double>(dt) * std::max(0.0f, speed);
    const auto& st = controller_->States()[state_];
    float rate = std::max(0.0f, speed) * st.speed * (st.speedParameter >= 0 ? values_[st.speedParameter] : 1.0f);
    // A negative speed parameter stops the clip instead of running it backwards.
    rate = std::max(0.0f, rate);
    RunClip(static_cast<double>(dt) * rate, entered);
    // An event may have destroyed the animator, or changed its controller (the parts are then
    // found again on the next step).
    if (self && bound_ && controller_ && state_ >= 0) WritePose();
}

// Splits the step at the clip's end. With length 1, clip time 0.9 and a step of 0.3, it fires
// (0.9, 1], counts a loop, fires [0, 0.2] and leaves the clip at 0.2.
void Animator::RunClip(double step, bool entered) {
    Handle<Animator> self(this);
    const AnimationClip& clip = controller_->Clips()[controller_->States()[state_].clip];
    double length = clip.length;
    stateTime_ += step;
    double from = clipTime_;
    double to = from + step;
    bool inclusive = entered;
    // Each pass fires the events of one stretch of the clip; a loop starts the next at 0.
    for (int guard = 0; guard < 1000; ++guard) {
        if (!clip.loop || to < length) {
            // A clip that does not loop stops at its length; later steps then have end equal to
            // from and fire nothing more.
            double end = clip.loop ? to : std::min(to, length);
            // The inclusive case lets a step of zero length on entry still fire the events at 0.
            if (end > from || inclusive) Fire(clip, from, end, inclusive);
            if (!self) return;
            clipTime_ = end;
            return;
        }
        Fire(clip, from, length, inclusive);
        // An event may have ended or reset this animator; the rest of the step is then dropped.
        if (!self || !IsActiveAndEnabled() || state_ < 0) return;
        to -= length;
        from = 0;
        inclusive = true;
        ++loops_;
        clipTime_ = 0;
    }
    // Reached when one step spans more than the guard's 1000 loops: only the position is kept, and
    // the remaining loops fire no events.
    clipTime_ = std::fmod(to, length);
}

}  // namespace engine
