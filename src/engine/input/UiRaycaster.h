// Which interface elements lie under a screen point. An element is a raycast target when it has an
// enabled Image or Text with raycastTarget set, its canvas groups block raycasts, and the point lies
// in its rectangle (turned and scaled with the element). Hits come topmost first, in the reverse
// of the drawing order (see UiTree); every target under the point is listed, including one being
// dragged and those beneath it.
#pragma once

#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Component;
class GameObject;
class Runtime;

class UiRaycaster {
public:
    struct Hit {
        GameObject* gameObject = nullptr;
        Component* graphic = nullptr;  // the Image or Text that caught the point
    };
    static std::vector<Hit> RaycastAll(Runtime& runtime, Vec2 screenPoint);
    // Whether the point lies in the element's rectangle.
    static bool Contains(const GameObject& element, Vec2 screenPoint);
};

}  // namespace engine
