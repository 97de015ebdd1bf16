// The pointer-events step of the frame: applies the pointer's queued events and turns them into
// the interface's and the world's events, in the order they were fed:
//   press    a "pointer" trace line; OnPointerDown to the element under the press; the button
//            under it is held; with no raycast-target element under the press (or when the
//            interface does not block world taps), the nearest world collider on the main
//            camera's ray is remembered
//   move     once the pointer is dragThreshold from the press: OnBeginDrag then OnDrag to the
//            drag target; after that OnDrag on every movement
//   release  a "pointer" trace line; OnPointerUp to the press's target; a click when the release
//            is over the same button (not when a drag of another element had begun); OnEndDrag;
//            a world tap ("tap" trace line, then OnTap to the collider object's components) when
//            the pointer stayed within dragThreshold of the press
// While the runtime is paused, presses and releases reach the interface only: no world collider is
// picked and no world tap is made.
// All of this runs before the frame's first frames and updates, so a component's update sees the
// release of the frame (and RaycastAll still finds the dragged element) before anything the drag
// end scheduled for later.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/input/Pointer.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/UiRaycaster.h"

namespace engine {

class Button;
class Runtime;

class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);
    EventSystem(const EventSystem&) = delete;
    static EventSystem& Of(Runtime& runtime);

    Pointer& pointer() { return pointer_; }

    float dragThreshold = 10;             // canvas units
    bool interfaceBlocksWorldTaps = true;  // a press on a raycast-target element taps nothing in the world

    // Every raycast-target element under the point, topmost first.
    std::vector<UiRaycaster::Hit> RaycastAll(Vec2 screenPoint) const;

    // The gesture in progress (null when none).
    GameObject* PressedObject() const { return gesture_.pressed.Get(); }
    GameObject* DraggedObject() const { return gesture_.dragging ? gesture_.dragTarget.Get() : nullptr; }
    bool IsDragging() const { return gesture_.dragging && gesture_.dragTarget; }

private:
    struct Gesture {
        bool active = false;
        Vec2 pressPosition, last;
        float travel = 0;
        bool dragging = false;
        Handle<GameObject> pressed, pointerTarget, dragTarget, world;
        Handle<Button> button;
    };
    void Step();
    void Press(Vec2 p);
    void MoveTo(Vec2 p);
    void Release(Vec2 p);
    PointerEventData Data(Vec2 p, Vec2 delta) const;
    void TracePointer(const char* action, Vec2 p);

    Runtime& runtime_;
    Pointer pointer_;
    Gesture gesture_;
};

}  // namespace engine
