// The layout of an interface element inside its parent's rectangle: anchors, pivot, anchored
// position and size, as in a phone UI. The element's local position follows from these.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Transform;

class RectTransform {
public:
    explicit RectTransform(Transform& owner) : owner_(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Size of the element's rectangle, after its anchors stretch it in the parent's.
    Vec2 Size() const;
    void SetSize(Vec2 size);  // keeps the anchors; changes sizeDelta
    // The element's rectangle in its own local space (the pivot at the origin).
    Rect LocalRect() const;
    // The rectangle in world space (canvas: screen pixels), ignoring rotation.
    Rect WorldRect() const;
    // The point in the parent's local space that anchoredPosition is measured from.
    Vec2 AnchorReference() const;

    Transform& transform() const { return *owner_; }

private:
    Vec2 ParentSize() const;
    Transform* owner_;
};

}  // namespace engine
