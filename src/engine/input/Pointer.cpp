// The primary pointer's queue and per-frame state (see Pointer.h).
#include "engine/input/Pointer.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

Pointer& Pointer::Of(Runtime& runtime) { return EventSystem::Of(runtime).pointer(); }

void Pointer::Feed(PointerInput::Kind kind, Vec2 p) {
    // A NaN or infinite coordinate drops the whole event, even a release.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    queue_.push_back({kind, p});
}

void Pointer::FeedPixels(PointerInput::Kind kind, Vec2 pixels, Runtime& runtime) {
    Feed(kind, Canvas::ScreenScale(runtime).FromPixels(pixels));
}

void Pointer::BeginFrame() {
    previous_ = position_;
    pressed_ = released_ = false;
    applied_.clear();
    // The queue is moved out before the loop, so an event fed by an onApplied subscriber waits for
    // the next frame and cannot disturb this iteration.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const PointerInput& e : queue) {
        if (e.kind == PointerInput::Kind::Down) {
            // Skipping here also leaves position_ alone: a dropped press does not move the
            // pointer.
            if (held_) continue;
            held_ = pressed_ = true;
        } else if (e.kind == PointerInput::Kind::Up) {
            if (!held_) continue;
            held_ = false;
            released_ = true;
        }
        position_ = e.position;
        applied_.push_back(e);
        // Raised last, so subscribers already see the pointer's state with this event applied.
        onApplied.Raise(e);
    }
}

}  // namespace engine
