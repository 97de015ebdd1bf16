// A component that turns its element's pointer gestures into events other components subscribe
// to (a die subscribes its hold, move and release to the drag events of its own element).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IPointerHandler.h"

namespace engine {

class PointerEvents : public ComponentOf<PointerEvents>, public IPointerHandler, public IDragHandler {
public:
    PointerEvents() = default;
    PointerEvents(const PointerEvents& o) : ComponentOf(o) {}  // subscribers are not copied

    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Raise(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Raise(e); }
    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Raise(e); }
};

}  // namespace engine
