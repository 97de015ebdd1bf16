// Which interface elements lie under a point (see UiRaycaster.h).
#include "engine/input/UiRaycaster.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {
// The Image is tried first, so an element with both graphics reports its Image. A disabled Image,
// or one with raycastTarget off, falls through to the Text instead of hiding the element from the
// ray.
Component* TargetGraphic(const GameObject& o) {
    if (Image* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return i;
    if (Text* t = o.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return t;
    return nullptr;
}
}  // namespace

bool UiRaycaster::Contains(const GameObject& element, Vec2 p) {
    const RectTransform* rect = element.rect();
    if (!rect) return false;
    Vec3 s = element.transform().LossyScale();
    // A scale of zero on either axis has no inverse, so this must come before the inverse
    // transform below.
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;  // shrunk to nothing
    // The point takes the element's own z, which puts it at the element's depth before it is
    // turned into local space.
    Vec3 local = element.transform().InverseTransformPoint({p.x, p.y, element.transform().Position().z});
    return rect->LocalRect().Contains({local.x, local.y});
}

std::vector<UiRaycaster::Hit> UiRaycaster::RaycastAll(Runtime& rt, Vec2 point) {
    UiTree::Snapshot ui = UiTree::Collect(rt);
    std::vector<Hit> hits;
    for (auto it = ui.elements.rbegin(); it != ui.elements.rend(); ++it) {
        if (!it->blocksRaycasts) continue;
        Component* g = TargetGraphic(*it->object);
        if (g && Contains(*it->object, point)) hits.push_back({it->object, g});
    }
    return hits;
}

}  // namespace engine
