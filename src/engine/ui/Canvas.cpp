// A canvas fitted to the screen (see Canvas.h).
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiTree.h"

namespace engine {

bool Canvas::IsScreenSpace() const { return renderMode == RenderMode::ScreenSpace && !gameObject().Parent(); }

CanvasScale Canvas::Scale() const {
    Screen& s = const_cast<Canvas*>(this)->runtime().screen();
    return CanvasScale::For({static_cast<float>(s.width), static_cast<float>(s.height)}, referenceResolution);
}

// Runs on creation and on every update, so a changed screen size takes effect and values set
// elsewhere on this rect are overwritten.
void Canvas::FitToScreen() {
    if (!IsScreenSpace()) return;
    RectTransform& r = gameObject().transform().EnsureRect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {0, 0};
    // A 540 x 1200 screen with the default reference gives a factor of min(0.5, 0.625) = 0.5 and a
    // size of 1080 x 2400.
    r.sizeDelta = Scale().size;
    gameObject().transform().SetLocalScale({1, 1, 1});
    gameObject().transform().SetLocalRotation(Quat::Identity());
}

CanvasScale Canvas::ScreenScale(Runtime& runtime) {
    Vec2 reference = CanvasScale::kReferenceResolution;
    // Roots come lowest sorting order first, so the bottom active canvas decides; roots without a
    // Canvas are passed over.
    for (const UiTree::Root& root : UiTree::ScreenRoots(runtime))
        if (root.canvas) {
            reference = root.canvas->referenceResolution;
            break;
        }
    Screen& s = runtime.screen();
    return CanvasScale::For({static_cast<float>(s.width), static_cast<float>(s.height)}, reference);
}

}  // namespace engine
