// The root of an interface tree. A screen-space canvas (the default) is a root object whose rect
// is kept covering the whole screen in canvas units (see CanvasScale), so that every element's world
// position is a screen position in canvas units: the pointer's position, RaycastAll's point and the
// main camera's screen projections all use these units. A world-space canvas (health bars above
// units) is drawn in the world by its transform and never catches the screen pointer.
//
// A root interface object without a Canvas behaves as a screen-space canvas at sorting order 0 that
// keeps the rect its layout gave it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasScale.h"

namespace engine {

class Runtime;

class Canvas : public ComponentOf<Canvas> {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    Vec2 referenceResolution = CanvasScale::kReferenceResolution;
    int sortingOrder = 0;  // canvases with a higher order are drawn over, and hit before, lower ones

    bool IsScreenSpace() const;
    // The scale on the runtime's current screen.
    CanvasScale Scale() const;
    // Screen-space root: sets the rect to cover the screen (anchors and pivot at the lower left).
    void FitToScreen();

    void OnCreate() override { FitToScreen(); }
    void OnUpdate() override { FitToScreen(); }

    // The scale of the run's screen: that of the first screen-space canvas, or the reference one.
    static CanvasScale ScreenScale(Runtime& runtime);
};

}  // namespace engine
