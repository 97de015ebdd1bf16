// Implemented by components of interface elements that can be dragged. The drag goes to the first
// object, walking up from the topmost element under the press, with such a component; it begins
// once the pointer has moved the drag threshold from the press. Begin and the first step come in
// the same frame; a step follows every movement; the end comes on the release frame, after the
// release and click handlers.
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
