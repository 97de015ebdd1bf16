// The base of every behaviour attached to a GameObject, and its lifecycle:
//   creation     OnCreate()      when the object is first active in the hierarchy (a scene's objects
//                                are all created before any first frame; an inactive object's
//                                components wait until it is activated)
//   first frame  OnFirstFrame()  before the component's first update
//   update       OnUpdate()      every frame while the object is active and the component enabled
//   tap          OnTap()         a world collider of the object was tapped
//   destroy      OnDestroy()     when the object or component is destroyed (end of the frame)
// Components also own named methods (called by timers and animation events), named timers and
// timed sequences.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/time/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class CloneMap;

class Component : public Living {
public:
    Component() = default;
    Component(const Component& o);  // copies configured values, not identity or running state
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    // A component without an update of its own is asked once, then never again (an override that
    // calls this base would stop its own updates).
    virtual void OnUpdate() { updates_ = false; }
    virtual void OnTap() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Deep copy for Instantiate; references into the copied tree are fixed up by RemapReferences.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Active in the hierarchy and enabled: what updates, first frames and sequences require.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    bool HasStarted() const { return started_; }

    // ---- Methods by name (timers and animation events call these) ----
    bool HasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    bool CallMethod(const std::string& name);

    // ---- Named timers ----
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float interval);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // ---- Timed sequences (coroutines) ----
    // Runs the sequence at once up to its first wait; it then resumes from the scheduler and stops
    // at its next wait once this component is destroyed or its object inactive.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

protected:
    template <class T>
    void BindMethod(const std::string& name, void (T::*method)()) {
        methods_[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;
    bool updates_ = true;  // false once the base OnUpdate has run: nothing to update
    std::map<std::string, std::function<void(Component&)>> methods_;
};

// Gives a component class its Clone(): copy-construct, then fix references.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine
