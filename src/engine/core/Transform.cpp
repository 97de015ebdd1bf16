#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

Transform::~Transform() = default;

RectTransform& Transform::EnsureRect() {
    if (!rect_) rect_ = std::make_unique<RectTransform>(*this);
    return *rect_;
}

Vec3 Transform::LocalPosition() const {
    if (!rect_) return localPosition_;
    Vec2 ref = rect_->AnchorReference();
    return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y, localPosition_.z};
}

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

Quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    localRotation_ = (p ? p->Rotation().Inverse() * q : q).Normalized();
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale().Scaled(localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * LossyScale().Scaled(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 v = Rotation().Inverse() * (world - Position());
    auto div = [](float a, float b) { return std::abs(b) < 1e-9f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::LookAt(Vec3 worldPoint) {
    Vec3 d = worldPoint - Position();
    if (d.Length() > 1e-6f) SetRotation(Quat::LookRotation(d));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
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
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
