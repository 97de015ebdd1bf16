/*
 * Turns local poses into world poses and back by walking the parent chain on request. No world
 * pose is stored, so a change to an ancestor shows in the next read. World getters fold the chain
 * through WorldPose, while world setters convert the value into the parent's space and store it
 * locally. For an object with a rect, x and y are derived from its anchors and the parent's
 * rectangle, so the two classes call into each other on the way up the hierarchy.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

Transform::~Transform() = default;

RectTransform& Transform::EnsureRect() {
    if (!rect_) rect_ = std::make_unique<RectTransform>(*this);
    return *rect_;
}

// With a rect, x and y are worked out afresh from the parent's rectangle, so the object moves when
// the parent is resized. A reference x of 50 and an anchored x of 10 give 60. Only z comes from
// the stored field.
Vec3 Transform::LocalPosition() const {
    if (!rect_) return localPosition_;
    Vec2 ref = rect_->AnchorReference();
    return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y, localPosition_.z};
}

// The inverse of LocalPosition: with a rect, the offset from the anchor reference is what counts,
// and the x and y stored below are not read while the rect exists.
void Transform::SetLocalPosition(Vec3 p) {
    if (rect_) {
        Vec2 ref = rect_->AnchorReference();
        rect_->anchoredPosition = {p.x - ref.x, p.y - ref.y};
    }
    localPosition_ = p;
}

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->transform() : nullptr;
}

namespace {
// A transform's world pose, folded from its root down, one step per level: the same arithmetic,
// in the same order, as asking each parent for its own world pose, without asking again at every
// level. Hierarchies are shallow; a deeper chain than the buffer holds is folded through a list.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};

    static WorldPose Of(const Transform& t) {
        constexpr int kShallow = 24;
        const Transform* shallow[kShallow];
        std::vector<const Transform*> deep;
        int n = 0;
        // Collects from the object up to its root, so chain[0] is the object itself and chain[n -
        // 1] the root.
        for (const Transform* at = &t; at; at = at->Parent()) {
            if (n < kShallow) shallow[n] = at;
            else {
                // The 25th transform no longer fits, so the first 24 move to the list and the
                // order stays unbroken.
                if (deep.empty()) deep.assign(shallow, shallow + kShallow);
                deep.push_back(at);
            }
            ++n;
        }
        const Transform* const* chain = deep.empty() ? shallow : deep.data();
        WorldPose w;
        const Transform& root = *chain[n - 1];
        w.position = root.LocalPosition();
        w.rotation = root.LocalRotation();
        w.scale = root.LocalScale();
        for (int i = n - 2; i >= 0; --i) w.Then(*chain[i]);
        return w;
    }
    // Position must come first, then rotation, because it needs the parent's rotation and scale
    // before the child's are folded in. A parent at x 10 with scale 2 and no rotation puts a child
    // at local x 3 at 16.
    void Then(const Transform& child) {
        position = position + rotation * scale.Scaled(child.LocalPosition());
        rotation = rotation * child.LocalRotation();
        scale = scale.Scaled(child.LocalScale());
    }
};
}  // namespace

Quat Transform::Rotation() const { return Parent() ? WorldPose::Of(*this).rotation : localRotation_; }

// Takes the parent's world rotation off the front, so that folding it back in yields q.
// Normalizing keeps rounding errors from building up in the stored quaternion.
void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    localRotation_ = (p ? p->Rotation().Inverse() * q : q).Normalized();
}

Vec3 Transform::LossyScale() const { return Parent() ? WorldPose::Of(*this).scale : localScale_; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const WorldPose w = WorldPose::Of(*this);
    return w.position + w.rotation * w.scale.Scaled(local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis whose scale
// is nearly zero gives 0 instead of an infinity or NaN.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const WorldPose w = WorldPose::Of(*this);
    Vec3 s = w.scale;
    Vec3 v = w.rotation.Inverse() * (world - w.position);
    auto div = [](float a, float b) { return std::abs(b) < 1e-9f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Vec3 Transform::Position() const { return Parent() ? WorldPose::Of(*this).position : LocalPosition(); }

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::LookAt(Vec3 worldPoint) {
    Vec3 d = worldPoint - Position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (d.Length() > 1e-6f) SetRotation(Quat::LookRotation(d));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // The world pose has to be read before Reparent, since afterwards these getters would follow
    // the new parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    owner_->Reparent(parent ? &parent->gameObject() : nullptr);
    if (keepWorldPose) {
        SetPosition(pos);
        SetRotation(rot);
        Transform* p = Parent();
        if (p) {
            Vec3 ps = p->LossyScale();
            auto div = [](float a, float b) { return std::abs(b) < 1e-9f ? 0.0f : a / b; };
            // Divides out the new parent's scale per axis: a world scale of 6 under a parent of
            // scale 2 is stored as 3.
            localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localScale_ = scale;
        }
    }
}

int Transform::SiblingIndex() const { return owner_->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
int Transform::ChildCount() const { return static_cast<int>(owner_->Children().size()); }
Transform& Transform::Child(int index) const { return owner_->Children().at(index)->transform(); }

// ---- RectTransform ----

Vec2 RectTransform::ParentSize() const {
    Transform* p = owner_->Parent();
    if (p && p->Rect()) return p->Rect()->Size();
    return {0, 0};
}

// Anchors claim a share of the parent and sizeDelta adds to it: with a parent width of 200,
// anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 120. The recursion through ParentSize
// ends at the first parent without a rect, which counts as size zero.
Vec2 RectTransform::Size() const {
    Vec2 ps = ParentSize();
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x, sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y};
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 ps = ParentSize();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * ps.x, size.y - (anchorMax.y - anchorMin.y) * ps.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The point in the parent's space from which anchoredPosition is measured. The pivot picks a place
// between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5, which in a parent spanning
// -100 to 100 is x 0.
Vec2 RectTransform::AnchorReference() const {
    Transform* p = owner_->Parent();
    if (!p || !p->Rect()) return {0, 0};
    Rect pr = p->Rect()->LocalRect();
    float ax = Lerp(anchorMin.x, anchorMax.x, pivot.x);
    float ay = Lerp(anchorMin.y, anchorMax.y, pivot.y);
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Rect RectTransform::WorldRect() const {
    Rect l = LocalRect();
    Vec3 a = owner_->TransformPoint({l.x, l.y, 0});
    Vec3 b = owner_->TransformPoint({l.x + l.width, l.y + l.height, 0});
    // A negative scale can swap the two corners, so min and abs restore the lower corner and a
    // non-negative size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
