// How the interface's canvas units map to the screen's pixels. The interface is laid out for a
// portrait reference resolution (1080 x 1920); it is scaled by the largest factor at which the whole
// reference rectangle still fits the screen, and the canvas grows along the other axis. Canvas units
// have their origin at the bottom-left corner of the screen with y up; window pixels (as platforms
// report them) have theirs at the top-left with y down.
#pragma once

#include <algorithm>

#include "engine/math/Vec.h"

namespace engine {

struct CanvasScale {
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    float factor = 1;                  // screen pixels per canvas unit
    Vec2 size = kReferenceResolution;  // the whole screen, in canvas units
    Vec2 screen = kReferenceResolution;  // the whole screen, in pixels

    static CanvasScale For(Vec2 screenPixels, Vec2 reference = kReferenceResolution) {
        CanvasScale s;
        if (!(screenPixels.x > 0 && screenPixels.y > 0 && reference.x > 0 && reference.y > 0)) return s;
        s.screen = screenPixels;
        s.factor = std::min(screenPixels.x / reference.x, screenPixels.y / reference.y);
        s.size = {screenPixels.x / s.factor, screenPixels.y / s.factor};
        return s;
    }
    Vec2 FromPixels(Vec2 px) const { return {px.x / factor, (screen.y - px.y) / factor}; }
    Vec2 ToPixels(Vec2 canvas) const { return {canvas.x * factor, screen.y - canvas.y * factor}; }
};

}  // namespace engine
