// The primary pointer as every component reads it during a frame: pressed this frame, held,
// released this frame, and its position in canvas units (origin at the bottom-left, y up; see
// CanvasScale). Platforms and input scripts feed raw events at any time; they are queued and
// applied together at the start of the frame's pointer-events step, so all components of a frame
// see the same state. A press and a release fed within one frame count as both pressed and
// released this frame, and the pointer is not held afterwards.
//
//   Pointer& p = Pointer::Of(runtime());
//   if (p.ReleasedThisFrame()) ... p.Position() ...
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerInput.h"

namespace engine {

class Runtime;

class Pointer {
public:
    static Pointer& Of(Runtime& runtime);

    // ---- Feeding (platforms, scripts) ----
    void Feed(PointerInput::Kind kind, Vec2 canvasPosition);
    // Window pixels (origin top-left, y down), converted with the run's canvas scale.
    void FeedPixels(PointerInput::Kind kind, Vec2 pixels, Runtime& runtime);

    // ---- This frame ----
    bool PressedThisFrame() const { return pressed_; }
    bool Held() const { return held_; }
    bool ReleasedThisFrame() const { return released_; }
    Vec2 Position() const { return position_; }
    // Movement since the previous frame.
    Vec2 Delta() const { return position_ - previous_; }
    // The events applied at the start of this frame, in order (a press while held and a release
    // while not held are dropped).
    const std::vector<PointerInput>& Applied() const { return applied_; }

    // Raised for every applied event as it is applied (the recorder listens).
    Event<const PointerInput&> onApplied;

    // Engine: applies the queued events as this frame's (the pointer-events step calls it).
    void BeginFrame();

private:
    std::vector<PointerInput> queue_;
    std::vector<PointerInput> applied_;
    Vec2 position_;
    Vec2 previous_;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
};

}  // namespace engine
