// The pointer-events step: presses, drags, clicks and world taps (see EventSystem.h).
#include "engine/input/EventSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/ObjectPath.h"
#include "engine/input/WorldRaycaster.h"
#include "engine/input/Collider.h"
#include "engine/services/JsonRecord.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
// Only active, enabled handlers count, so a disabled one lets the search pass on to the parents.
template <class I>
bool HasHandler(const GameObject& o) {
    for (auto& c : o.Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The first object, from `from` up through its parents, with an active handler of kind I.
template <class I>
GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        if (HasHandler<I>(*o)) return o;
    return nullptr;
}

Button* ButtonOf(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        if (Button* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

// Calls `fn` on each handler of kind I of the object, skipping those a previous call destroyed or
// disabled.
template <class I, class F>
void Deliver(const Handle<GameObject>& target, F&& fn) {
    GameObject* o = target.Get();
    if (!o) return;
    // Handles are gathered before any call, as a handler may add or remove components and upset a
    // loop over Components().
    std::vector<Handle<Component>> handlers;
    for (auto& c : o->Components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        Component* c = h.Get();
        if (c && c->IsActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    }
}
}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
    // The handler holds this, so the object must stay at its address while the runtime can run the
    // phase.
    runtime.AddPhaseHandler(Phase::PointerEvents, [this] { Step(); });
}

EventSystem& EventSystem::Of(Runtime& runtime) { return runtime.Extension<EventSystem>(); }

std::vector<UiRaycaster::Hit> EventSystem::RaycastAll(Vec2 p) const { return UiRaycaster::RaycastAll(runtime_, p); }

void EventSystem::Step() {
    pointer_.BeginFrame();
    for (const PointerInput& e : pointer_.Applied()) {
        switch (e.kind) {
            case PointerInput::Kind::Down: Press(e.position); break;
            case PointerInput::Kind::Move: MoveTo(e.position); break;
            case PointerInput::Kind::Up: Release(e.position); break;
        }
    }
}

// Reads the gesture as it is now, so callers build it after updating gesture_; dragged stays null
// until a drag begins.
PointerEventData EventSystem::Data(Vec2 p, Vec2 delta) const {
    PointerEventData d;
    d.position = p;
    d.delta = delta;
    d.pressPosition = gesture_.pressPosition;
    d.pressed = gesture_.pressed.Get();
    d.dragging = gesture_.dragging;
    d.dragged = gesture_.dragging ? gesture_.dragTarget.Get() : nullptr;
    return d;
}

void EventSystem::TracePointer(const char* action, Vec2 p) {
    if (runtime_.trace().Enabled()) runtime_.trace().Emit("pointer", {{"action", action}, {"x", json::Float(p.x)}, {"y", json::Float(p.y)}});
}

void EventSystem::Press(Vec2 p) {
    gesture_ = Gesture{};
    gesture_.active = true;
    gesture_.pressPosition = gesture_.last = p;
    TracePointer("down", p);
    auto hits = RaycastAll(p);
    if (!hits.empty()) {
        GameObject* top = hits.front().gameObject;
        gesture_.pressed = top;
        // The three targets are searched apart and may be different ancestors, such as a button
        // inside a dragged list. They stay fixed until release, wherever the pointer goes.
        gesture_.pointerTarget = HandlerObject<IPointerHandler>(top);
        gesture_.dragTarget = HandlerObject<IDragHandler>(top);
        gesture_.button = ButtonOf(top);
        if (Button* b = gesture_.button.Get()) b->SetPressed(true);
    }
    // The world stands still while the runtime is paused: only the interface answers.
    if ((hits.empty() || !interfaceBlocksWorldTaps) && !runtime_.Paused()) {
        if (Camera* cam = Camera::Main(runtime_))
            if (auto hit = WorldRaycaster::Raycast(runtime_, cam->ScreenPointToRay(p)))
                gesture_.world = &hit->collider->gameObject();
    }
    PointerEventData d = Data(p, {});
    Deliver<IPointerHandler>(gesture_.pointerTarget, [&](IPointerHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::MoveTo(Vec2 p) {
    if (!gesture_.active) return;
    Vec2 delta = p - gesture_.last;
    gesture_.last = p;
    // The farthest distance from the press point, not the current one: moving 12 out and back
    // leaves 12, so with a threshold of 10 it is no world tap any more.
    gesture_.travel = std::max(gesture_.travel, (p - gesture_.pressPosition).Length());
    bool began = false;
    if (!gesture_.dragging && gesture_.dragTarget && gesture_.travel >= dragThreshold) {
        gesture_.dragging = began = true;
        PointerEventData d = Data(p, delta);
        Deliver<IDragHandler>(gesture_.dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that begins a drag also sends OnDrag, with the same delta; afterwards moves of zero
    // length are skipped.
    if (gesture_.dragging && (began || delta.x != 0 || delta.y != 0)) {
        PointerEventData d = Data(p, delta);
        Deliver<IDragHandler>(gesture_.dragTarget, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(Vec2 p) {
    if (!gesture_.active) return;
    // A release away from the last move is first played as a move, so it can still begin a drag or
    // spoil a tap.
    if (p != gesture_.last) MoveTo(p);
    TracePointer("up", p);
    PointerEventData d = Data(p, {});
    Deliver<IPointerHandler>(gesture_.pointerTarget, [&](IPointerHandler& h) { h.OnPointerUp(d); });
    // Looked up again after OnPointerUp, whose handlers may have destroyed the button.
    if (Button* b = gesture_.button.Get()) {
        b->SetPressed(false);
        // A drag by another object, such as a list around the button, cancels the click; one
        // handled on the button's own object does not.
        bool dragOfAnother = gesture_.dragging && gesture_.dragTarget.Get() != &b->gameObject();
        if (!dragOfAnother) {
            // A fresh raycast: the click needs the topmost hit at the release point to lead to the
            // same button.
            auto hits = RaycastAll(p);
            if (!hits.empty() && ButtonOf(hits.front().gameObject) == b) b->Click();
        }
    }
    if (gesture_.dragging) {
        // Built anew because the click may have destroyed objects that d points to.
        PointerEventData end = Data(p, {});
        Deliver<IDragHandler>(gesture_.dragTarget, [&](IDragHandler& h) { h.OnEndDrag(end); });
    }
    GameObject* world = gesture_.world.Get();
    // The object was chosen at press and is not searched again; since then callbacks may have
    // hidden or destroyed it or paused the runtime, so all that is tested now.
    if (world && gesture_.travel < dragThreshold && world->ActiveInHierarchy() && !world->IsDestroyPending() &&
        !runtime_.Paused()) {
        runtime_.trace().Emit("tap", {{"object", ObjectPath::Of(*world)}});
        std::vector<Handle<Component>> targets;
        for (auto& c : world->Components()) targets.emplace_back(c.get());
        for (auto& h : targets)
            if (Component* c = h.Get(); c && c->IsCreated() && c->IsActiveAndEnabled()) c->OnTap();
    }
    // Ends the gesture, so moves before the next press are ignored.
    gesture_ = Gesture{};
}

}  // namespace engine
