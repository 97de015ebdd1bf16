// What an interface element's pointer handlers are told about the gesture.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;             // canvas units, now
    Vec2 delta;                // since the previous event delivered for this gesture
    Vec2 pressPosition;        // where the press began
    GameObject* pressed = nullptr;  // the topmost element under the press
    GameObject* dragged = nullptr;  // the element receiving the drag, once it began
    bool dragging = false;
};

}  // namespace engine
