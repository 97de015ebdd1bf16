// Implemented by components of interface elements that want the press and the release of the
// pointer. Both go to the first object, walking up from the topmost element under the press, with
// such a component (the release to the same object as the press, wherever the finger is then).
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
};

}  // namespace engine
