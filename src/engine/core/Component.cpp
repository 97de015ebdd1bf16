/*
 * Keeps a component's enabled state and its table of named methods, and hands timers and sequences
 * to the runtime's scheduler with the component itself as their owner. The scheduler is reached
 * through runtime(), which goes by the owning object's scene.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Owner and lifecycle flags keep their defaults, so a copy starts unattached and uncreated. Bound
// methods can be shared because they receive the component to act on as an argument.
Component::Component(const Component& o) : Living(o), enabled_(o.enabled_), methods_(o.methods_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

// Without an owner or scene it falls back to the current runtime.
Runtime& Component::runtime() const {
    if (owner_ && owner_->scene()) return owner_->scene()->runtime();
    return Runtime::Current();
}

// Setting the same value does nothing. The hierarchy is told of a change in any case, but the
// runtime is notified just for objects in a live scene.
void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject::HierarchyChanged();
    if (owner_ && owner_->scene() && owner_->scene()->IsLive()) runtime().NotifyEnabledChanged(*this, e);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy(); }

bool Component::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    // Running a copy keeps the callable alive even if its table entry is replaced meanwhile.
    auto fn = it->second;  // the method may rebind names
    fn(*this);
    return true;
}

void Component::Invoke(const std::string& method, float delay) { runtime().scheduler().Invoke(*this, method, delay); }

void Component::InvokeRepeating(const std::string& method, float delay, float interval) {
    // A negative interval is raised to 0 before it reaches the scheduler.
    runtime().scheduler().Invoke(*this, method, delay, interval < 0 ? 0 : interval);
}

void Component::CancelInvoke(const std::string& method) { runtime().scheduler().Cancel(*this, method); }
void Component::CancelInvoke() { runtime().scheduler().CancelAll(*this); }
bool Component::IsInvoking(const std::string& method) const {
    return const_cast<Component*>(this)->runtime().scheduler().IsInvoking(*this, method);
}

SequenceId Component::StartSequence(Sequence sequence) { return runtime().scheduler().Start(*this, std::move(sequence)); }
void Component::StopSequence(SequenceId id) { runtime().scheduler().Stop(id); }
void Component::StopAllSequences() { runtime().scheduler().StopAll(*this); }

}  // namespace engine
